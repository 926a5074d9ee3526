# Where `cmake --install` puts things (relative to the prefix).
#
#   ${CMAKE_INSTALL_BINDIR}       the commands a player or an operator types:
#                                 kesto-play, kesto-server, kesto-lobby,
#                                 kesto-rules, kesto-gif
#   ${KESTO_INSTALL_CLIENTDIR}    the client's program folder: kesto, chat.ini,
#                                 dialect.ini, plugin/tools/libPropDll.so and
#                                 the marker that says "installed, write nothing
#                                 here"
#   ${KESTO_INSTALL_PRIVATEDIR}/common
#                                 the sound folders, which the client reaches
#                                 as ../common from its program folder
#
# The client is not on PATH: a lobby starts it (kesto-play passes it to
# kesto-lobby). Everything is relative, so an install under any prefix works.
include(GNUInstallDirs)
set(KESTO_INSTALL_PRIVATEDIR ${CMAKE_INSTALL_LIBDIR}/kesto)
set(KESTO_INSTALL_CLIENTDIR ${KESTO_INSTALL_PRIVATEDIR}/bin)
# The marker's file name; the client looks for it beside itself.
set(KESTO_INSTALLED_MARKER installed)
# From the commands' folder to the client's, for kesto-play.
file(RELATIVE_PATH KESTO_CLIENTDIR_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${KESTO_INSTALL_CLIENTDIR})
