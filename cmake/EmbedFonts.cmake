# Embeds the two console fonts (gzip-compressed PSF1) into the binary.
set(KUKKA_FONT_DIR "/usr/share/consolefonts" CACHE PATH "Folder of the Debian console fonts")
set(KUKKA_FONT16 "${KUKKA_FONT_DIR}/Uni2-VGA16.psf.gz")
set(KUKKA_FONT8 "${KUKKA_FONT_DIR}/Uni2-VGA8.psf.gz")
foreach(font IN ITEMS "${KUKKA_FONT16}" "${KUKKA_FONT8}")
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "Console font ${font} not found: install the Debian package "
                            "console-setup-linux (scripts/deps does).")
    endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${KUKKA_FONT16}" "${KUKKA_FONT8}")

function(kukka_bytes_of file out_var)
    file(READ "${file}" hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    set(${out_var} "${bytes}" PARENT_SCOPE)
endfunction()

kukka_bytes_of("${KUKKA_FONT16}" KUKKA_FONT16_BYTES)
kukka_bytes_of("${KUKKA_FONT8}" KUKKA_FONT8_BYTES)
set(KUKKA_FONT_SOURCE "${CMAKE_BINARY_DIR}/generated/font_data.cpp")
file(CONFIGURE OUTPUT "${KUKKA_FONT_SOURCE}" CONTENT
"// Generated at configure time from the Debian console fonts.
#include <cstddef>
#include <cstdint>
namespace kukka::fontdata {
extern const std::uint8_t kFont16Gz[] = {@KUKKA_FONT16_BYTES@};
extern const std::size_t kFont16GzSize = sizeof(kFont16Gz);
extern const std::uint8_t kFont8Gz[] = {@KUKKA_FONT8_BYTES@};
extern const std::size_t kFont8GzSize = sizeof(kFont8Gz);
}
" @ONLY)
