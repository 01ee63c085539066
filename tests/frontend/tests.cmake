# The front end's tests draw with SDL and read their PNGs back with libpng, so their binary
# links the front end (and through it draw/, SDL2 and libpng). None of them needs a
# display: screenshots use the software renderer, and the window tests pick SDL's dummy video
# driver themselves.
if(TARGET test_frontend)
  target_sources(test_frontend PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PngImage.cpp
                                       ${PROJECT_SOURCE_DIR}/app/juegoquiz/SettingsFile.cpp)
  target_link_libraries(test_frontend PRIVATE juegoquiz_frontend)
endif()
