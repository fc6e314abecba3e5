# SPDX-FileCopyrightText: 2026 Talsmedja-projektet
# SPDX-License-Identifier: GPL-3.0-or-later

# A Debian package of the installed program: cpack -G DEB in the build tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talsmedja)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Talsmedjalaget <talsmedja@talsmedja.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic drills for pupils, in Swedish")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Talsmedja lets a pupil practise the four kinds of arithmetic: a name, an\n"
    "operation and a level, ten questions marked the moment they are answered,\n"
    "a summary with the share of correct answers, and a grade. Every text it\n"
    "shows is in Swedish. It needs no account, network or files.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links (Qt 6 Widgets among them) come from dpkg-shlibdeps;
# the font the windows are drawn in and Qt's Swedish texts are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
# X11 (or XWayland) is what the windows are made for; Qt's Wayland plugin lets the
# program run natively where there is no X server at all.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
