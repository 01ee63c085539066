# draw/'s tests need nothing but draw/ and the font files it is handed (read here, as a
# front end would): no SDL, no display.
if(TARGET test_draw)
  target_sources(test_draw PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TestFonts.cpp)
  target_link_libraries(test_draw PRIVATE juegoquiz_draw nlohmann_json::nlohmann_json)
  target_compile_definitions(test_draw PRIVATE
    JUEGOQUIZ_FONT_DIR="/usr/share/fonts/truetype/dejavu"
    JUEGOQUIZ_DRAW_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
endif()
