# The native kopino as a Debian package: `cpack -G DEB` in a native build writes
# kopino_VERSION_ARCH.deb (scripts/release.sh) holding what `cmake --install` installs (the
# program, its menu entry, its icon and its autostart entry), its dependencies found by
# dpkg-shlibdeps from the libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kopino)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kopino Project")
set(CPACK_PACKAGE_CONTACT "Kopino Project <mail@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clipboard history in a tray icon, pasted with Ctrl+letter")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kopino keeps the texts you copy, newest first. Hold Ctrl and tap D to open the list, tap\n"
    "D again to step down it, release Ctrl to paste the chosen text into the program in front.\n"
    "Simple arithmetic formulas can be replaced by their values on copy, on paste or by a\n"
    "second hotkey. It runs on X11 desktops, from the tray, and starts with the session.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kopino.example.org/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open opens the version page's links; without it a click says so.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_STRIP_FILES ON)
# Installed under /usr, with the autostart entry in /etc (app/CMakeLists.txt), which dpkg
# keeps as the administrator's file.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(KOPINO_CONFFILES ${CMAKE_CURRENT_BINARY_DIR}/deb/conffiles)
file(WRITE ${KOPINO_CONFFILES} "/etc/xdg/autostart/kopino.desktop\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${KOPINO_CONFFILES})
include(CPack)
