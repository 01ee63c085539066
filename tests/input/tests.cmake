# Taps and keys as the game's input, without any platform's events.
if(TARGET test_input)
  target_link_libraries(test_input PRIVATE juegoquiz_input)
endif()
