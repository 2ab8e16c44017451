# The Debian package: cpack -G DEB in the build directory packs what
# cmake --install installs, under /usr, as tolvik_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvik)
set(CPACK_PACKAGE_CONTACT "${TOLVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${TOLVIK_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# "games" would put the client in /usr/games; a client of a network game is "net".
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphical client of the online role-playing game Quorvane")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvane is a text-based online role-playing game (a MUD). This client shows\n"
    "the game's coloured text with an input line for commands, and follows the\n"
    "game in panes of its own: gauges, an automap, chat channels in tabs, the\n"
    "group list, a direction pad, the server's buttons and popup windows, and\n"
    "short sounds from the game's soundpack.\n"
    "\n"
    "An offline demo world comes with it: tolvik --demo.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# The libraries the programs link decide most dependencies; the client also
# runs xdg-open for web links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
# Programs the client makes use of when they are there, comma-separated: the
# speech service that reads the game aloud, with a voice.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
