# The browser build (emcmake cmake -DCMAKE_FIND_ROOT_PATH=<libraries> -DZAPBLOK_DATAGEN=<datagen>):
# the same game sources linked to a page's zapblok.js and zapblok.wasm, with the generated
# Data/ and Sound/ packed into zapblok.data. The data generator and the tests stay native.
set(ZAPBLOK_DATAGEN "" CACHE FILEPATH "the native data generator")
if(NOT ZAPBLOK_DATAGEN)
  message(FATAL_ERROR "set ZAPBLOK_DATAGEN to the native build's datagen")
endif()

# Our own SDL2 and libpng builds; the toolchain's bundled ones would try to download.
find_package(SDL2 REQUIRED CONFIG)
find_package(PNG REQUIRED)
if(TARGET SDL2::SDL2-static)
  set(WEB_SDL SDL2::SDL2-static)
else()
  set(WEB_SDL SDL2::SDL2)
endif()

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/single_instance.cpp)
add_executable(zapblok ${WEB_SOURCES})
target_include_directories(zapblok PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zapblok PRIVATE ${WEB_SDL} PNG::PNG)
target_compile_definitions(zapblok PRIVATE ZAPBLOK_VERSION="${PROJECT_VERSION}")

# The data the page preloads: generated afresh here, so no save of a desktop run ships with it.
set(WEB_GEN ${CMAKE_BINARY_DIR}/gen)
file(GLOB_RECURSE DATAGEN_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/datagen/*)
add_custom_command(OUTPUT ${WEB_GEN}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_GEN}/Data ${WEB_GEN}/Sound
  COMMAND ${ZAPBLOK_DATAGEN} ${WEB_GEN}
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_GEN}/stamp
  DEPENDS ${ZAPBLOK_DATAGEN} ${DATAGEN_INPUTS}
  COMMENT "Generating the page's Data/ and Sound/")
add_custom_target(webdata DEPENDS ${WEB_GEN}/stamp)
add_dependencies(zapblok webdata)

set(WEB_PAGE ${CMAKE_SOURCE_DIR}/src/platform/web)
target_link_options(zapblok PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-funcs.txt
  -lidbfs.js
  "SHELL:--pre-js ${WEB_PAGE}/saves.js"
  "SHELL:--preload-file ${WEB_GEN}/Data@/Data"
  "SHELL:--preload-file ${WEB_GEN}/Sound@/Sound")
set_target_properties(zapblok PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js"
  LINK_DEPENDS "${WEB_PAGE}/saves.js;${WEB_GEN}/stamp")

# The page itself.
add_custom_command(TARGET zapblok POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE}/index.html ${WEB_PAGE}/page.css ${WEB_PAGE}/page.js ${CMAKE_BINARY_DIR})
