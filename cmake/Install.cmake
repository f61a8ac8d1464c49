# Installation: the program, its two pictures and its printing module together in lib/kerfwise
# (it finds them beside its own file), a link to it in bin, and the desktop entry and icons.
include(GNUInstallDirs)

set(KERFWISE_PROGRAM_DIR lib/kerfwise) # the program and its pictures, not a library
install(TARGETS kerfwise RUNTIME DESTINATION ${KERFWISE_PROGRAM_DIR})
install(TARGETS kerfwise_print LIBRARY DESTINATION ${KERFWISE_PROGRAM_DIR}) # loaded from beside it
install(FILES ${KERFWISE_PICTURES} DESTINATION ${KERFWISE_PROGRAM_DIR}) # listed in src/
string(CONFIGURE [[
    set(bin_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
    file(MAKE_DIRECTORY "${bin_dir}")
    file(CREATE_LINK "../@KERFWISE_PROGRAM_DIR@/kerfwise" "${bin_dir}/kerfwise" SYMBOLIC)
    message(STATUS "Installing: ${bin_dir}/kerfwise -> ../@KERFWISE_PROGRAM_DIR@/kerfwise")
]] kerfwise_link_code @ONLY)
install(CODE "${kerfwise_link_code}")
install(FILES packaging/example.kerfwise.Kerfwise.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/example.kerfwise.Kerfwise.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog (of a package with no Debian revision); the licence as the
# package's copyright file.
kerfwise_install_compressed(kerfwise.1 ${CMAKE_INSTALL_MANDIR}/man1)
kerfwise_install_compressed(changelog ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES assets/kerfwise.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
    install(FILES assets/icons/hicolor/${size}x${size}/apps/kerfwise.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# A Debian package: cpack -G DEB in the build directory.
set(CPACK_PACKAGE_NAME kerfwise)
set(CPACK_PACKAGE_VENDOR "Kerfwise")
set(CPACK_PACKAGE_CONTACT "Kerfwise developers <kerfwise@kerfwise.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Log and lumber calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "Kerfwise works out the green weight of a batch of sawlogs and its board feet\nby the Doyle, International 1/4-inch and Scribner Decimal C rules, prices a\nchosen rule, and tallies the weight, board feet and cost of sawn lumber.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the windows are laid out with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kerfwise.example")
set(CPACK_STRIP_FILES ON)
include(CPack)
