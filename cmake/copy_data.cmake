# Copies every file of SRC into DST, keeping sub-folders. With OVERWRITE off, a file that
# already exists in DST is kept as it is.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  if(f STREQUAL "CMakeLists.txt")
    continue()
  endif()
  if(OVERWRITE OR NOT EXISTS ${DST}/${f})
    get_filename_component(dir ${DST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${SRC}/${f} ${DST}/${f})
  endif()
endforeach()
