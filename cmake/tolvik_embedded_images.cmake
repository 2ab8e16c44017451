# PNG files compiled into a program as byte arrays, so that it needs no image
# files at run time. The C++ file is generated in the build tree at build
# time (pure CMake, see embed_images.cmake) and defines the table declared in
# app/embedded_image.h.
include_guard(GLOBAL)
set(TOLVIK_EMBED_IMAGES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_images.cmake)

# tolvik_embed_images(<target> <name> <png> [<name> <png> ...]): the images
# in this order; a name is a C++ identifier, a relative path is taken from
# the current source folder.
function(tolvik_embed_images target)
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "tolvik_embed_images(${target}): give pairs of name and PNG file")
  endif()
  set(entries "")
  set(files "")
  while(pairs)
    list(POP_FRONT pairs name file)
    if(NOT name MATCHES "^[a-z_][a-z0-9_]*$")
      message(FATAL_ERROR "tolvik_embed_images(${target}): '${name}' is no identifier")
    endif()
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND entries "${name}=${file}")
    list(APPEND files ${file})
  endwhile()
  # A semicolon would split the argument below; the script splits on "|".
  list(JOIN entries "|" images)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_images.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DIMAGES=${images} -P ${TOLVIK_EMBED_IMAGES_SCRIPT}
    DEPENDS ${files} ${TOLVIK_EMBED_IMAGES_SCRIPT}
    COMMENT "Embedding images in ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
