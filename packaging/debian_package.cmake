# cpack -G DEB: the Debian package of the game (scripts/package makes it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kesto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kesto developers")
set(CPACK_PACKAGE_CONTACT "Kesto developers <kesto@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://kesto.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four-seat climbing card game with wild cards")
# The long description; CPack indents it and marks the empty lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kesto is a climbing card game for four seats. Every hand draws a wild rank
whose cards stand for any rank; after a round of bids the banker plays against
the other three, and calls, grabs, kicks and bombs double the stake. The
hands are played for coins that exist only in the game.

kesto-play opens a table on this computer against three bots. The package
also holds the game server with its bots (kesto-server), which can host
tables for the players of a network, the small lobby that starts the table
client (kesto-lobby), and the rules and picture tools kesto-rules and
kesto-gif.")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# A game's commands belong in /usr/games (Debian policy 11.11): scripts/package
# configures CMAKE_INSTALL_BINDIR=games.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# The libraries the programs link come from dpkg-shlibdeps. What it cannot
# see, because it is loaded or used at run time:
#   fonts-wqy-microhei  the CJK face of the Chinese words on the table and in
#                       the lobby: the widgets find it through fontconfig, and
#                       the client draws its pictures' words with it when a
#                       scale or a dense screen makes it draw them afresh
#                       (art::CjkFamily). Without it they are empty boxes.
# Nothing else is needed on Debian 12:
#   - the platform plug-ins xcb and offscreen, and the GIF reader the
#     client's pictures are read with, are part of libqt6gui6 (from
#     shlibdeps); PNG, which the props plug-in hands pictures over in, is
#     built into QtGui. qt6-qpa-plugins holds only the VNC and touch
#     plug-ins, and qt6-image-formats-plugins formats the client never reads.
#   - the sounds are PCM WAV files, which SDL2_mixer decodes itself; its
#     package comes from shlibdeps, and SDL2's audio back ends with it.
#   - kesto-play is a bash script; bash, coreutils and grep are essential
#     packages. A tool it runs beyond those belongs in this list.
# qt6-wayland is not asked for: without it Qt runs on a Wayland desktop
# through Xwayland, where the client places its window itself (centred on
# the screen, or where the player left it) as on X11; a native Wayland
# window cannot place itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")

# Stripped programs and plug-in (cpack installs with install/strip, then
# strip_sections.cmake takes out what dh_strip would), in folders of mode 755
# whatever the umask of the build; the package's files belong to root.
set(CPACK_STRIP_FILES ON)
set(CPACK_KESTO_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/strip_sections.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

include(CPack)
