# The Debian package: the same tree as `cmake --install`, under /usr. Built by scripts/package.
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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "humorous Finnish personality quiz: how much of a hippie are you?")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A faithful re-creation of a small, humorous Finnish personality quiz from the
DOS era. It opens with a 256-colour picture, asks eleven questions, and shows
your hippie value as a bar with a verdict and some mocking findings. All texts
are in Finnish.

It plays in a window, or in a terminal when no display is reachable (over SSH,
on a text console).")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KUKKA_WEB_ADDRESS}")
# Dependencies from the shared libraries the program and its module actually link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
