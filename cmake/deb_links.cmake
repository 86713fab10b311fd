# Run by CPack on its staging tree before it packs the .deb: links from the data folder to the
# system font become relative, as Debian wants for links within /usr. (cmake --install keeps the
# absolute links, which stay right under any prefix.)
file(GLOB fonts "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/pomanci/fonts/*")
foreach(f IN LISTS fonts)
  if(IS_SYMLINK "${f}")
    file(READ_SYMLINK "${f}" target)
    if(target MATCHES "^/usr/share/fonts/(.*)")
      file(REMOVE "${f}")
      file(CREATE_LINK "../../fonts/${CMAKE_MATCH_1}" "${f}" SYMBOLIC)
    endif()
  endif()
endforeach()
