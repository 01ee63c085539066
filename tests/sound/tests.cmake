# The synthesised clips and the bank front ends play them from: no device, no SDL.
if(TARGET test_sound)
  target_link_libraries(test_sound PRIVATE juegoquiz_sound)
endif()
