# The game's end-to-end tests drive the real program's driver on the embedded scene; the
# screenshot tests also draw with the front end and read the PNGs back.
target_link_libraries(test_game PRIVATE juegoquiz_driver juegoquiz_scene juegoquiz_content
                                        juegoquiz_frontend juegoquiz_common)
target_sources(test_game PRIVATE ${PROJECT_SOURCE_DIR}/tests/frontend/PngImage.cpp
                                 ${PROJECT_SOURCE_DIR}/app/juegoquiz/WindowedGame.cpp
                                 ${PROJECT_SOURCE_DIR}/app/juegoquiz/GameHooks.cpp
                                 ${PROJECT_SOURCE_DIR}/app/juegoquiz/SettingsFile.cpp)
