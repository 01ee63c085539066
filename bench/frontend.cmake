# The front end's benchmarks. bench_frontend (frontend_bench.cpp, made by the glob above)
# draws through the front end, so it links it. bare_sdl is not a Google Benchmark program: it
# is the plain SDL2 baseline whose start-up time and peak memory the game's are compared
# with: one line of text rasterised by stb_truetype, as the game's text now is, so it links
# SDL alone (stb_truetype is a header).
if(TARGET bench_frontend)
  target_link_libraries(bench_frontend PRIVATE juegoquiz_frontend)
endif()

find_package(SDL2 2.0.18 REQUIRED CONFIG)
add_executable(bare_sdl ${CMAKE_CURRENT_LIST_DIR}/bare_sdl.cpp)
target_link_libraries(bare_sdl PRIVATE SDL2::SDL2)
target_include_directories(bare_sdl SYSTEM PRIVATE ${STB_TRUETYPE_INCLUDE_DIR})
# The canvas size only: a header of constants, no project library.
target_include_directories(bare_sdl PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(bare_sdl PRIVATE JUEGOQUIZ_FONT_DIR="/usr/share/fonts/truetype/dejavu")
