# What "cmake --install" puts on a system besides the program, and the
# Debian package CPack makes of it (scripts/package).
include(GNUInstallDirs)

install(TARGETS tavik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/tavik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/io.github.tavik.Tavik.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/tavik.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(side 16 22 24 32 48 64 128 256)
  install(FILES data/icons/${side}x${side}/tavik.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
endforeach()

# Manual pages are installed compressed, as Debian keeps them.
set(TAVIK_MAN_GZ ${CMAKE_CURRENT_BINARY_DIR}/tavik.1.gz)
add_custom_command(OUTPUT ${TAVIK_MAN_GZ}
                   COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/data/tavik.1 > ${TAVIK_MAN_GZ}
                   DEPENDS data/tavik.1 VERBATIM)
add_custom_target(tavik_man ALL DEPENDS ${TAVIK_MAN_GZ})
install(FILES ${TAVIK_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The GIMP plug-in goes into GIMP's own system folder only for a package:
# a user's prefix (scripts/install) cannot write there, and
# scripts/install-gimp-plugin puts it in the user's GIMP folder instead.
option(TAVIK_INSTALL_GIMP_PLUGIN "Install the GIMP plug-in into GIMP's system plug-in folder" OFF)
if(TAVIK_INSTALL_GIMP_PLUGIN AND TARGET tavik-gimp)
  pkg_get_variable(GIMP2_LIBDIR gimp-2.0 gimplibdir)
  install(TARGETS tavik-gimp RUNTIME DESTINATION ${GIMP2_LIBDIR}/plug-ins/tavik-gimp)
endif()
if(TAVIK_INSTALL_GIMP_PLUGIN AND TARGET tavik-gimp3)
  pkg_get_variable(GIMP3_LIBDIR gimp-3.0 gimplibdir)
  install(TARGETS tavik-gimp3 RUNTIME DESTINATION ${GIMP3_LIBDIR}/plug-ins/tavik-gimp3)
endif()

# The Debian package: one per release it is built on, its Depends read from
# the shared libraries it links (dpkg-shlibdeps).
file(STRINGS /etc/os-release TAVIK_OS_VERSION REGEX "^VERSION_ID=")
string(REGEX REPLACE "^VERSION_ID=\"?([0-9]+).*" "\\1" TAVIK_DEBIAN_RELEASE "${TAVIK_OS_VERSION}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spline-based paint engine for picture files and GIMP layers")
set(CPACK_PACKAGE_DESCRIPTION "Tavik paints with pressure-sized, anti-aliased stamps along smooth
curves, weakened by a paper grain and mixed through eleven blend modes. It
works on a picture file, or inside GIMP on the current layer.")
set(CPACK_PACKAGE_CONTACT "Tavik developers <tavik@localhost>")
set(CPACK_DEBIAN_PACKAGE_RELEASE "1~deb${TAVIK_DEBIAN_RELEASE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gimp")
# Qt's platform plugins are loaded at run time, so no library names them;
# where Debian ships them apart, the package asks for them.
execute_process(COMMAND apt-cache show qt6-qpa-plugins RESULT_VARIABLE no_qpa_package
                OUTPUT_QUIET ERROR_QUIET)
if(no_qpa_package EQUAL 0)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
