# Run by cpack: the window package's Depends, the program of the same version and the packages
# of the libraries the module links, as dpkg-shlibdeps finds them.
set(kukka_work "${CPACK_TOPLEVEL_DIRECTORY}/window-depends")
if(NOT CPACK_TOPLEVEL_DIRECTORY)
    set(kukka_work "${CMAKE_CURRENT_BINARY_DIR}/window-depends")
endif()
file(MAKE_DIRECTORY "${kukka_work}/debian")
file(WRITE "${kukka_work}/debian/control" "Source: kukkaviisari\n\nPackage: kukkaviisari-window\nArchitecture: any\n")
execute_process(COMMAND dpkg-shlibdeps -O "-e${KUKKA_PACKAGE_MODULE}"
    WORKING_DIRECTORY "${kukka_work}" RESULT_VARIABLE kukka_result OUTPUT_VARIABLE kukka_out ERROR_VARIABLE kukka_err)
if(NOT kukka_result EQUAL 0 OR NOT kukka_out MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps on ${KUKKA_PACKAGE_MODULE} failed:\n${kukka_out}${kukka_err}")
endif()
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "kukkaviisari (= ${KUKKA_PACKAGE_VERSION}), ${CMAKE_MATCH_1}")
