# The font test opens the faces the game draws with; the front end library reads them (for
# draw/) and knows the folder they are installed in.
target_link_libraries(test_assets PRIVATE juegoquiz_content juegoquiz_frontend)
