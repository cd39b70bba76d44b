# What `cmake --install` puts where (the FHS places under the prefix), and the .deb that CPack
# makes of it: the two programs, the designer data, the menu entry, the AppStream metainfo, the
# icons, the man pages, the licence and the third-party notices.

include(GNUInstallDirs)
set(WS_APP_ID com.orin.watersort)
set(WS_DIST ${CMAKE_SOURCE_DIR}/dist)
set(WS_GENERATED ${CMAKE_BINARY_DIR}/dist)
set(WS_HOMEPAGE "https://play.google.com/store/apps/details?id=${WS_APP_ID}" CACHE STRING
    "The game's home page, for the AppStream metainfo")
set(WS_SCREENSHOTS_URL "https://screenshots.invalid/watersort" CACHE STRING
    "Where docs/level-start.png, pour-in-mid-air.png and level-complete.png are published")

install(TARGETS watersort watersort-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A build with shared layers (the sanitizer one) installs them privately beside the programs' data,
# found from the programs' own folder so the installed tree can still move.
if(WS_SHARED_LIBS)
    get_property(ws_targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
    list(FILTER ws_targets INCLUDE REGEX "^ws_")
    set(ws_shared "")
    foreach(target IN LISTS ws_targets)
        get_target_property(kind ${target} TYPE)
        if(kind STREQUAL "SHARED_LIBRARY")
            list(APPEND ws_shared ${target})
        endif()
    endforeach()
    install(TARGETS ${ws_shared} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/watersort)
    file(RELATIVE_PATH ws_libs_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
         ${CMAKE_INSTALL_FULL_LIBDIR}/watersort)
    set_target_properties(watersort watersort-tool PROPERTIES
                          INSTALL_RPATH "$ORIGIN/${ws_libs_from_bin}")
endif()
# The game looks for its data here, relative to its own folder (engine/AssetPath).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${WS_INSTALLED_DATA_DIR})

# The menu entry names the installed program by its full path, so it starts whatever the prefix.
set(WS_INSTALLED_GAME ${CMAKE_INSTALL_FULL_BINDIR}/watersort)
configure_file(${WS_DIST}/${WS_APP_ID}.desktop.in ${WS_GENERATED}/${WS_APP_ID}.desktop @ONLY)
install(FILES ${WS_GENERATED}/${WS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The metainfo's releases are written by hand; the newest must be this version.
file(READ ${WS_DIST}/${WS_APP_ID}.metainfo.xml.in metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\"" newest "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "dist/${WS_APP_ID}.metainfo.xml.in: the newest release is "
            "'${CMAKE_MATCH_1}', not the project's version ${PROJECT_VERSION}: add a <release>")
endif()
configure_file(${WS_DIST}/${WS_APP_ID}.metainfo.xml.in ${WS_GENERATED}/${WS_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${WS_GENERATED}/${WS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: the SVG as drawn, and PNGs of the usual sizes rendered from it at build time.
install(FILES ${CMAKE_SOURCE_DIR}/web/art/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${WS_APP_ID}.svg)
add_executable(ws_render_icon ${WS_DIST}/RenderIcon.cpp)
target_link_libraries(ws_render_icon PRIVATE PkgConfig::SDL2)
set(icon_pngs "")
foreach(size 32 48 64 128 256 512)
    set(png ${WS_GENERATED}/icons/${size}/${WS_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${WS_GENERATED}/icons/${size}
        COMMAND ws_render_icon ${CMAKE_SOURCE_DIR}/web/art/icon.svg ${size} ${png}
        DEPENDS ws_render_icon ${CMAKE_SOURCE_DIR}/web/art/icon.svg VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(ws_icons ALL DEPENDS ${icon_pngs})

# Man pages made from the programs' --help and --version: the game in section 6 (games), the
# tool in section 1.
find_program(HELP2MAN help2man REQUIRED)
set(man_pages "")
foreach(entry "watersort;6;a colour-sorting puzzle game"
              "watersort-tool;1;deal, solve and measure levels; show and convert save files")
    list(GET entry 0 program)
    list(GET entry 1 section)
    list(GET entry 2 what)
    set(page ${WS_GENERATED}/man/${program}.${section})
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${WS_GENERATED}/man
        COMMAND ${HELP2MAN} --no-info --section=${section} --name=${what} --output=${page}
                $<TARGET_FILE:${program}>
        DEPENDS ${program} VERBATIM)
    list(APPEND man_pages ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(ws_man_pages ALL DEPENDS ${man_pages})

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/watersort)

# The .deb: `cpack -G DEB` in the build folder. Its library dependencies are worked out from the
# programs' linked libraries (dpkg-shlibdeps); the fonts are files the game opens, named here.
set(CPACK_PACKAGE_NAME watersort)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orin Games")
set(CPACK_PACKAGE_CONTACT "Orin Games <games@orin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-sorting puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Glass tubes hold stacked layers of coloured liquid: pour them until every tube is empty or
full of one colour. Every level is dealt afresh at random and checked by a solver.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-comfortaa, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${WS_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
include(CPack)
