# The real window: the game program's own window code (WindowedGame.cpp, SettingsFile.cpp) on
# the embedded scene, in an SDL2 window on an X server the test starts for itself (Xvfb).
target_sources(test_window PRIVATE ${PROJECT_SOURCE_DIR}/app/juegoquiz/WindowedGame.cpp
                                   ${PROJECT_SOURCE_DIR}/app/juegoquiz/SettingsFile.cpp)
target_link_libraries(test_window PRIVATE juegoquiz_frontend juegoquiz_scene juegoquiz_common
                                          ${CMAKE_DL_LIBS})
