# The browser build (emcmake cmake -DCMAKE_FIND_ROOT_PATH=<libraries> -DZAPBLOK_DATAGEN=<datagen>):
# the same game sources linked to a page's zapblok.js and zapblok.wasm, the generator's sound
# code linked to sounds.js and sounds.wasm, which make the sounds in the page, and the whole
# laid out as a static site in site/ (tools/web/pack.py). The generator and the tests stay native.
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

# Bulk memory: memcpy and memset of frames and surfaces become single wasm instructions
# (every browser since 2021) instead of loops in the module.
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/single_instance.cpp)
add_executable(zapblok ${WEB_SOURCES})
target_include_directories(zapblok PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zapblok PRIVATE ${WEB_SDL} PNG::PNG)
target_compile_definitions(zapblok PRIVATE ZAPBLOK_VERSION="${PROJECT_VERSION}")

# The data the page fetches: generated afresh here, so no save of a desktop run ships with it.
set(WEB_GEN ${CMAKE_BINARY_DIR}/gen)
file(GLOB_RECURSE DATAGEN_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/datagen/*)
add_custom_command(OUTPUT ${WEB_GEN}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_GEN}/Data ${WEB_GEN}/Sound ${WEB_GEN}/Icons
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
  "SHELL:--pre-js ${WEB_PAGE}/files.js")
set_target_properties(zapblok PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js"
  LINK_DEPENDS "${WEB_PAGE}/saves.js;${WEB_PAGE}/files.js")

# The sound maker, run in a worker: the generator's own sound code, small beside its output.
set(DATAGEN_DIR ${CMAKE_SOURCE_DIR}/tools/datagen)
add_executable(sounds ${CMAKE_SOURCE_DIR}/tools/web/sound_maker.cpp ${DATAGEN_DIR}/sounds.cpp
  ${DATAGEN_DIR}/sound_effects.cpp ${DATAGEN_DIR}/sound_music.cpp ${DATAGEN_DIR}/sound_synth.cpp)
target_include_directories(sounds PRIVATE ${DATAGEN_DIR})
target_compile_options(sounds PRIVATE -ffp-contract=off)
target_link_options(sounds PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=worker
  -sEXPORTED_FUNCTIONS=_malloc,_soundMakerCount,_soundMakerFile,_soundMakerMake -sEXPORTED_RUNTIME_METHODS=UTF8ToString)
set_target_properties(sounds PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")

# The site: the page, the code, the packed data and the precompressed copies.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${WEB_PAGE}/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/pack.py ${CMAKE_BINARY_DIR} ${WEB_GEN} ${WEB_PAGE} ${CMAKE_BINARY_DIR}/site
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
  DEPENDS zapblok sounds ${WEB_GEN}/stamp ${WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/tools/web/pack.py
  COMMENT "Laying out the site in site/")
add_custom_target(site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)
