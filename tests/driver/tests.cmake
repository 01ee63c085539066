target_link_libraries(test_driver PRIVATE juegoquiz_driver)

# The game program itself, as a user or another program runs it.
foreach(case script pipe bad_line check_scene no_display)
  add_test(NAME program.juegoquiz.${case}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/juegoquiz_program_test.sh ${case}
                   $<TARGET_FILE:juegoquiz> ${JUEGOQUIZ_SCENE_JSON}
                   ${CMAKE_CURRENT_BINARY_DIR}/program/${case})
endforeach()
