# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package that `make deb` builds: lumora_<version>_<arch>.deb, installed
# under /usr. Its libraries' packages come from dpkg-shlibdeps; what the binary loads
# only at run time (QML modules, plugins, the symbol font) is named here.
include(GNUInstallDirs)

set(LUMORA_SUMMARY "See where your memory goes and get it back")
set(LUMORA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/lumora)

# Debian's policy files beside every package: the copyright notice and a compressed changelog.
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright DESTINATION ${LUMORA_DOCDIR})
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/debian/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${LUMORA_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Lumora developers <lumora@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${LUMORA_SUMMARY})
set(CPACK_PACKAGE_DESCRIPTION "Lumora shows how much of the computer's memory is in use from an icon in
the system tray. Its dashboard shows where memory goes (apps, the system,
compressed memory, cache), memory use over time, the applications using
the most, with Quit, Force Quit and Show, and a Free Up Memory button that
lets the kernel drop its caches without closing anything.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/lumora/lumora")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qml6-module-qtquick, qml6-module-qtquick-controls, \
qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, \
qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qml6-module-qtqml-models, \
libqt6svg6, fonts-material-design-icons-iconfont")
# Wayland sessions run Lumora natively with Qt's Wayland plugin; without it, through XWayland.
# GTK desktops (XFCE, MATE, Cinnamon, LXDE) give Qt their theme's colours, dark or
# light, only through Qt's GTK 3 platform theme; without it Lumora stays light there.
# KDE's colours reach Qt without a plugin, and GNOME's light or dark choice comes
# from the desktop portal, which Lumora reads itself.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-gtk-platformtheme")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-shell-extension-appindicator")
# The package's install takes every rule by its component (none names one, so all are
# "Unspecified"): its record of the files goes to install_manifest_Unspecified.txt, and
# the install_manifest.txt that `make uninstall` reads stays the user's own install's.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
