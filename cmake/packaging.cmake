# The Debian package: `cpack -G DEB` in the build folder. It installs to the prefix the build was
# configured with (scripts/build.sh configures /usr), so the paths built into the programs, the
# man pages and the service file are the ones the package holds.
set(CPACK_PACKAGE_NAME lecternix)
set(CPACK_PACKAGE_VENDOR "The Lecternix authors")
set(CPACK_PACKAGE_CONTACT "The Lecternix authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "presenter's companion: slide shows under hotkeys, exact window sizes")
set(CPACK_PACKAGE_DESCRIPTION
    "Lecternix attaches to a presentation program over D-Bus, drives a primary and\n"
    "a secondary slide show with seven system-wide hotkeys, shows live thumbnails of\n"
    "the shows, holds the presentation windows at an exact outer size and saves PNG\n"
    "screenshots of the desktop. It comes with slidehost, a small presentation\n"
    "program for .pptx and .ppsx files.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# The libraries come from dpkg-shlibdeps; the Qt platform plugin is loaded at run time, so no
# library names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The Tahoma design, the opener of the screenshot folder, a player for the screenshot sound, a
# session bus to meet the presentation program on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-wine, xdg-utils, pipewire-bin | pulseaudio-utils | alsa-utils, default-dbus-session-bus | dbus-session-bus")
if(TARGET lecternix-impress-bridge)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-impress")
endif()
include(CPack)
