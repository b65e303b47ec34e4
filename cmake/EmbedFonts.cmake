# Embeds the two console fonts into the binary as plain PSF1, inflated here so
# that the program itself needs no zlib (the browser build has none).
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
find_program(KUKKA_GZIP gzip REQUIRED)

function(kukka_bytes_of font out_var)
    get_filename_component(name "${font}" NAME_WLE)
    set(raw "${CMAKE_BINARY_DIR}/generated/${name}")
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/generated")
    execute_process(COMMAND "${KUKKA_GZIP}" -dc "${font}" OUTPUT_FILE "${raw}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Console font ${font} could not be inflated (gzip: ${status}).")
    endif()
    file(READ "${raw}" hex HEX)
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
extern const std::uint8_t kFont16[] = {@KUKKA_FONT16_BYTES@};
extern const std::size_t kFont16Size = sizeof(kFont16);
extern const std::uint8_t kFont8[] = {@KUKKA_FONT8_BYTES@};
extern const std::size_t kFont8Size = sizeof(kFont8);
}
" @ONLY)
