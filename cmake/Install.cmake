# Installs the program like any Linux program (`cmake --install` to any prefix) and
# packs the same tree as a Debian package with CPack (scripts/package).
# Only the native program with its window module installs; the browser build is a folder of its own.
if(NOT TARGET kukkaviisari OR NOT TARGET kukka_window_module OR EMSCRIPTEN)
    return()
endif()

# The layout under the prefix. The executable finds the module and the sample picture
# relative to its own place, so the installed tree can be moved as a whole.
set(KUKKA_BIN_DIR bin)
set(KUKKA_MODULE_DIR lib/kukkaviisari)
set(KUKKA_SAMPLE_DIR share/kukkaviisari)
set(KUKKA_DOC_DIR share/doc/kukkaviisari)
set(KUKKA_ICON_SIZES 16 22 24 32 48 64 128 256)

# Who the program is to desktops and software centres. The project has no web address of
# its own yet: the reserved .invalid domain marks the placeholder until it has one.
set(KUKKA_APP_ID invalid.kukkaviisari.kukkaviisari)
set(KUKKA_WEB_ADDRESS "https://kukkaviisari.invalid/" CACHE STRING "The project's web address, ending in /")
set(KUKKA_RELEASE_DATE 2026-12-23)  # of the project's VERSION: move both together
set(KUKKA_MAINTAINER "The Kukkaviisari developers <kukkaviisari@kukkaviisari.invalid>")

cmake_path(RELATIVE_PATH KUKKA_MODULE_DIR BASE_DIRECTORY ${KUKKA_BIN_DIR} OUTPUT_VARIABLE kukka_module_from_bin)
cmake_path(RELATIVE_PATH KUKKA_SAMPLE_DIR BASE_DIRECTORY ${KUKKA_BIN_DIR} OUTPUT_VARIABLE kukka_sample_from_bin)
add_library(kukka_install_layout STATIC ${PROJECT_SOURCE_DIR}/frontends/install_layout.cpp
    ${PROJECT_SOURCE_DIR}/frontends/snapshot_folder.cpp)
target_include_directories(kukka_install_layout PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kukka_install_layout PUBLIC kukka_core)
target_compile_definitions(kukka_install_layout PRIVATE
    KUKKA_MODULE_DIR_FROM_BIN="${kukka_module_from_bin}" KUKKA_SAMPLE_DIR_FROM_BIN="${kukka_sample_from_bin}")
target_link_libraries(kukkaviisari PRIVATE kukka_install_layout)
# The window's snapshots keep out of the program's own folders.
target_link_libraries(kukka_window PRIVATE kukka_install_layout)

# Icons from the sample picture, by our own generator.
set(kukka_icon_dir ${PROJECT_BINARY_DIR}/icons)
set(kukka_icons "")
# For lintian, which sees one package at a time: the menu entry's command is the main package's.
# Only the package holds it (a component's install), not an install to a prefix.
set(KUKKA_PACKAGE_COMMAND usr/${KUKKA_BIN_DIR}/kukkaviisari)
configure_file(${PROJECT_SOURCE_DIR}/packaging/kukkaviisari-window.lintian-overrides.in
    ${PROJECT_BINARY_DIR}/lintian-overrides/kukkaviisari-window @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lintian-overrides/kukkaviisari-window DESTINATION share/lintian/overrides
    COMPONENT window EXCLUDE_FROM_ALL)
foreach(size IN LISTS KUKKA_ICON_SIZES)
    list(APPEND kukka_icons ${kukka_icon_dir}/${size}x${size}/apps/kukkaviisari.png)
endforeach()
add_custom_command(OUTPUT ${kukka_icons}
    COMMAND make_icons ${PROJECT_SOURCE_DIR}/assets/HIPPI.BMP ${kukka_icon_dir} ${KUKKA_ICON_SIZES}
    DEPENDS make_icons ${PROJECT_SOURCE_DIR}/assets/HIPPI.BMP
    COMMENT "Making the icons from the sample picture")

# The manual page and the changelog go compressed, as Debian wants them; -n keeps the bytes the same.
set(kukka_man ${PROJECT_BINARY_DIR}/kukkaviisari.6.gz)
add_custom_command(OUTPUT ${kukka_man}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/kukkaviisari.6 > ${kukka_man}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/kukkaviisari.6)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
set(kukka_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${kukka_changelog}
    COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/changelog > ${kukka_changelog}
    DEPENDS ${PROJECT_BINARY_DIR}/changelog)
add_custom_target(kukka_install_files ALL DEPENDS ${kukka_icons} ${kukka_man} ${kukka_changelog})

configure_file(${PROJECT_SOURCE_DIR}/packaging/kukkaviisari.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/${KUKKA_APP_ID}.metainfo.xml @ONLY)

# Two components, two packages: `main` plays in a terminal and links no graphics library;
# `window` adds the window and what desktops show of it.
install(TARGETS kukkaviisari RUNTIME DESTINATION ${KUKKA_BIN_DIR} COMPONENT main)
install(FILES ${PROJECT_SOURCE_DIR}/assets/HIPPI.BMP DESTINATION ${KUKKA_SAMPLE_DIR} COMPONENT main)
install(FILES ${kukka_man} DESTINATION share/man/man6 COMPONENT main)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${kukka_changelog} DESTINATION ${KUKKA_DOC_DIR}
    COMPONENT main)

# A module is no program: not executable, as Debian wants shared objects.
install(TARGETS kukka_window_module LIBRARY DESTINATION ${KUKKA_MODULE_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ COMPONENT window)
install(FILES ${PROJECT_BINARY_DIR}/${KUKKA_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT window)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${kukka_changelog} DESTINATION ${KUKKA_DOC_DIR}-window
    COMPONENT window)
foreach(size IN LISTS KUKKA_ICON_SIZES)
    install(FILES ${kukka_icon_dir}/${size}x${size}/apps/kukkaviisari.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT window)
endforeach()

# The desktop entry names the prefix, which is known only when installing (--prefix, CPack).
install(CODE "
    set(KUKKA_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/packaging/kukkaviisari.desktop.in\")
    set(KUKKA_DESKTOP_FILE \"${KUKKA_APP_ID}.desktop\")
    set(KUKKA_BIN_DIR \"${KUKKA_BIN_DIR}\")
    set(KUKKA_SAMPLE_DIR \"${KUKKA_SAMPLE_DIR}\")
    set(KUKKA_STAGING \"${PROJECT_BINARY_DIR}/desktop-staging\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")
" COMPONENT window)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
