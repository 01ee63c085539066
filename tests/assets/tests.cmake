# The font test opens the faces the game draws with; the front end library brings SDL_ttf and
# the folder they are installed in.
target_link_libraries(test_assets PRIVATE juegoquiz_contenido juegoquiz_frontend)
