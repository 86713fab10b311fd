# Installing like a Debian game: the binary, the data folder, the font, the desktop entry, the
# AppStream metainfo, the icons and the man page, and a .deb made by CPack from the same rules.
#   cmake -B build -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games && cmake --build build
#   cmake --install build            (or: cd build && cpack -G DEB)

set(POMANCI_APP_ID io.github.pomanci.Pomanci)
set(POMANCI_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/pomanci)

# The game looks for its data relative to its binary first, so an install moved to another
# prefix (cmake --install --prefix, a .deb's /usr) still finds it; the full path is the fallback.
file(RELATIVE_PATH POMANCI_DATA_RELATIVE ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/pomanci)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/spustenie.cpp PROPERTIES COMPILE_DEFINITIONS
  "POMANCI_VERSION=\"${PROJECT_VERSION}\";POMANCI_DATA_INSTALL=\"${CMAKE_INSTALL_FULL_DATADIR}/pomanci\";POMANCI_DATA_RELATIVE=\"${POMANCI_DATA_RELATIVE}\"")

# ---- releases: NEWS.md is the one list; the metainfo and the man page are made from it
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
pomanci_read_news(${CMAKE_SOURCE_DIR}/NEWS.md POMANCI_RELEASES_XML POMANCI_NEWS_VERSION POMANCI_RELEASE_DATE)
if(NOT POMANCI_NEWS_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS.md begins with ${POMANCI_NEWS_VERSION}, the project is ${PROJECT_VERSION}: "
    "write the release's news first")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/NEWS.md)

# The entry calls the binary by name: a desktop session has /usr/games and ~/.local/bin on its PATH, and
# a full path would be wrong for an install moved to another prefix (cmake --install --prefix).
set(POMANCI_DESKTOP_EXEC pomanci)
# The window's WM_CLASS (the game sets it), so that docks match the window to this entry.
set(POMANCI_WM_CLASS pomanci)
set(DIST_OUT ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/pomanci.metainfo.xml.in ${DIST_OUT}/${POMANCI_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/pomanci.desktop.in ${DIST_OUT}/${POMANCI_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/pomanci.6.in ${DIST_OUT}/pomanci.6 @ONLY)
set(POMANCI_MAINTAINER "the Pomanci developers <pomanci@users.noreply.github.com>")
pomanci_debian_changelog(${CMAKE_SOURCE_DIR}/NEWS.md pomanci "${POMANCI_MAINTAINER}" POMANCI_CHANGELOG)
file(WRITE ${DIST_OUT}/changelog "${POMANCI_CHANGELOG}")

# The man page and the changelog are installed compressed, as Debian keeps them; -n leaves the
# name and time out, so the files are the same on every build.
add_custom_command(
  OUTPUT ${DIST_OUT}/gz/pomanci.6.gz ${DIST_OUT}/gz/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_OUT}/gz
  COMMAND ${CMAKE_COMMAND} -E copy ${DIST_OUT}/pomanci.6 ${DIST_OUT}/changelog ${DIST_OUT}/gz/
  COMMAND gzip -9nf ${DIST_OUT}/gz/pomanci.6 ${DIST_OUT}/gz/changelog
  DEPENDS ${DIST_OUT}/pomanci.6 ${DIST_OUT}/changelog
  COMMENT "Compressing the man page and the changelog"
  VERBATIM)
add_custom_target(dist_gz ALL DEPENDS ${DIST_OUT}/gz/pomanci.6.gz ${DIST_OUT}/gz/changelog.gz)

# ---- icons, drawn by the asset generator from the window icon's drawing
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${ICON_DIR}/hicolor/scalable/apps/${POMANCI_APP_ID}.svg
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:artgen> --icons ${ICON_DIR} ${POMANCI_APP_ID}
  DEPENDS artgen
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${ICON_DIR}/hicolor/scalable/apps/${POMANCI_APP_ID}.svg)

# ---- the install rules
install(TARGETS pomanci RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${GAME_DIR}/image ${GAME_DIR}/sound ${GAME_DIR}/music DESTINATION ${POMANCI_DATA_SUBDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/lang ${CMAKE_SOURCE_DIR}/data DESTINATION ${POMANCI_DATA_SUBDIR})
install(FILES ${DIST_OUT}/${POMANCI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DIST_OUT}/${POMANCI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DIST_OUT}/gz/pomanci.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/NEWS.md
  ${CMAKE_SOURCE_DIR}/dist/copyright ${DIST_OUT}/gz/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Fonts: the system's DejaVu is linked, so the package shares Debian's fonts-dejavu-core and its
# security and glyph updates; a font from anywhere else is copied.
get_filename_component(DEJAVU_DIR ${DEJAVU_FONT} DIRECTORY)
if(DEJAVU_DIR STREQUAL "/usr/share/fonts/truetype/dejavu")
  set(POMANCI_SYSTEM_FONT ON)
else()
  set(POMANCI_SYSTEM_FONT OFF)
endif()
if(IS_ABSOLUTE ${POMANCI_DATA_SUBDIR})
  set(fonts_at "${POMANCI_DATA_SUBDIR}/fonts")
else()
  set(fonts_at "\${CMAKE_INSTALL_PREFIX}/${POMANCI_DATA_SUBDIR}/fonts")
endif()
if(POMANCI_SYSTEM_FONT)
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}${fonts_at}\")
    file(MAKE_DIRECTORY \"\${fonts}\")
    foreach(f ${DEJAVU_FONT} ${DEJAVU_FONT_BOLD})
      get_filename_component(n \${f} NAME)
      message(STATUS \"Linking: \${fonts}/\${n} -> \${f}\")
      file(REMOVE \"\${fonts}/\${n}\")
      file(CREATE_LINK \${f} \"\${fonts}/\${n}\" SYMBOLIC)
      # Listed in install_manifest.txt like every installed file, so that uninstall removes it too.
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${fonts}/\${n}\")
    endforeach()")
else()
  install(FILES ${DEJAVU_FONT} ${DEJAVU_FONT_BOLD} DESTINATION ${POMANCI_DATA_SUBDIR}/fonts)
endif()

# ---- uninstall: every file install_manifest.txt lists, then the folders of ours left empty
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
    -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
  COMMENT "Removing the installed files")

# ---- the .deb
# A package always installs into /usr; paths compiled in and shown in the man page follow the prefix.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "Install prefix ${CMAKE_INSTALL_PREFIX}: for a .deb configure with -DCMAKE_INSTALL_PREFIX=/usr "
    "(the game still finds its data beside its binary)")
endif()
set(CPACK_PACKAGE_NAME pomanci)
set(CPACK_PACKAGE_VENDOR "the Pomanci developers")
set(CPACK_PACKAGE_CONTACT "${POMANCI_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player arena shooter")
set(CPACK_PACKAGE_DESCRIPTION "Two figures run over a level of walls, animated obstacles, gun
robots, teleports and pipes, pick up weapons and timed bonuses and shoot
each other: both players on one keyboard, against the computer, or over
TCP between machines.")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_links.cmake)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# dpkg-shlibdeps reads the SDL libraries the binary links and names their packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES TRUE)
if(POMANCI_SYSTEM_FONT)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()
# Reproducible file times in the package: SOURCE_DATE_EPOCH when the packager sets it, else the newest
# release's date from NEWS.md (midnight UTC).
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${POMANCI_RELEASE_DATE}")
math(EXPR _a "(14 - ${CMAKE_MATCH_2}) / 12")
math(EXPR _y "${CMAKE_MATCH_1} + 4800 - ${_a}")
math(EXPR _m "${CMAKE_MATCH_2} + 12 * ${_a} - 3")
math(EXPR POMANCI_RELEASE_EPOCH
  "(${CMAKE_MATCH_3} + (153 * ${_m} + 2) / 5 + 365 * ${_y} + ${_y} / 4 - ${_y} / 100 + ${_y} / 400 - 32045 - 2440588) * 86400")
file(WRITE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${POMANCI_RELEASE_EPOCH})\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
