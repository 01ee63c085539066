# The frame bound's benchmark reads the scene embedded in the program, and the fonts as the
# front end does.
target_link_libraries(bench_frame_bound PRIVATE juegoquiz_scene juegoquiz_frontend)
