# Included by foundation/CMakeLists.txt: puts the controls' headers on the include path and
# embeds the bitmaps of res/ ("<id>-<name>.png") into foundation_core.
target_include_directories(foundation_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
file(GLOB controls_images CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/res/*.png)
set(controls_images_cpp ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedResourceImages.cpp)
add_custom_command(OUTPUT ${controls_images_cpp}
  COMMAND ${CMAKE_COMMAND} -DRES_DIR=${CMAKE_CURRENT_LIST_DIR}/res -DOUT=${controls_images_cpp}
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedImages.cmake
  DEPENDS ${controls_images} ${CMAKE_CURRENT_LIST_DIR}/EmbedImages.cmake
  COMMENT "Embedding control bitmaps" VERBATIM)
target_sources(foundation_core PRIVATE ${controls_images_cpp})
