# The Debian packages: the same tree as `cmake --install`, under /usr, in two parts. Built by scripts/package.
#   kukkaviisari         the program, its terminal frontend, the sample picture, the manual page
#   kukkaviisari-window  the window module, the desktop entry, icons and metadata; it needs SDL2
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kukkaviisari)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Installed through DESTDIR, so the install step sees the real prefix, which the desktop entry names.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${KUKKA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KUKKA_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps that section for programs in /usr/games, and ours is in bin/.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KUKKA_WEB_ADDRESS}")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main window)
set(CPACK_DEBIAN_MAIN_PACKAGE_NAME kukkaviisari)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME kukkaviisari-window)
set(CPACK_DEBIAN_MAIN_DESCRIPTION "humorous Finnish personality quiz: how much of a hippie are you?
A faithful re-creation of a small, humorous Finnish personality quiz from the
DOS era. It opens with a 256-colour picture, asks eleven questions, and shows
your hippie value as a bar with a verdict and some mocking findings. It
speaks Finnish, as the original did, or English where the user's language
is English.
.
This package plays in a terminal (over SSH, on a text console) and needs no
graphics libraries. Install kukkaviisari-window as well for a window and a
desktop menu entry.")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION "humorous Finnish personality quiz: the window
The window for kukkaviisari, a faithful re-creation of a small, humorous
Finnish personality quiz from the DOS era: the program's SDL2 window module,
its desktop menu entry, icons and software-centre metadata.")
# A desktop user who installs the program gets its window too; a terminal user may leave it out.
set(CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS kukkaviisari-window)
# The program's dependencies from the libraries it links (no graphics ones).
set(CPACK_DEBIAN_MAIN_PACKAGE_SHLIBDEPS ON)
# The module's are worked out when packing (cmake/PackageWindowDepends.cmake): with CPack's own
# scan it would also get ldconfig scripts, which a module outside the library path does not need.
set(CPACK_DEBIAN_WINDOW_PACKAGE_SHLIBDEPS OFF)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake CONTENT
"set(KUKKA_PACKAGE_MODULE \"$<TARGET_FILE:kukka_window_module>\")
set(KUKKA_PACKAGE_VERSION \"${PROJECT_VERSION}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/PackageWindowDepends.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
