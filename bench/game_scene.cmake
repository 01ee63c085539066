# The game's scene benchmark reads the scene embedded in the program.
target_link_libraries(bench_game_scene PRIVATE juegoquiz_scene juegoquiz_frontend)
