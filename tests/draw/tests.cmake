# draw/'s tests need nothing but draw/ and the font files it is handed (read here, as a
# front end would): no SDL, no display.
if(TARGET test_draw)
  target_sources(test_draw PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TestFonts.cpp)
  target_link_libraries(test_draw PRIVATE juegoquiz_draw nlohmann_json::nlohmann_json)
  target_compile_definitions(test_draw PRIVATE
    JUEGOQUIZ_FONT_DIR="/usr/share/fonts/truetype/dejavu"
    JUEGOQUIZ_DRAW_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
endif()

# The same frame from the browser's build: where Debian's emscripten and node are installed
# (the packages emscripten, nodejs and node-acorn), draw/ is compiled to WebAssembly and its frame_dump
# printout compared with the native one.
add_executable(draw_frame_dump ${CMAKE_CURRENT_LIST_DIR}/wasm/FrameDump.cpp)
target_link_libraries(draw_frame_dump PRIVATE juegoquiz_draw)
find_program(JUEGOQUIZ_EMXX em++)
find_program(JUEGOQUIZ_NODE node)
# WebAssembly against the native build once, in the optimised build: under the sanitizers it
# would compile the same WebAssembly again to compare it with the same printout.
if(JUEGOQUIZ_EMXX AND JUEGOQUIZ_NODE AND NOT JUEGOQUIZ_SANITIZE)
  add_test(NAME draw.wasm_frame_matches_native
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wasm/frame_matches.sh ${JUEGOQUIZ_EMXX}
                   ${JUEGOQUIZ_NODE} ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/wasm
                   $<TARGET_FILE:draw_frame_dump> /usr/share/fonts/truetype/dejavu)
  set_tests_properties(draw.wasm_frame_matches_native PROPERTIES TIMEOUT 300)
endif()
