target_link_libraries(test_driver PRIVATE juegoquiz_driver)

# The game program itself, as a user or another program runs it.
foreach(case script pipe bad_line check_scene no_display two_instances data_folder_unusable
             no_home script_and_scene_files command_line window_settings bounds screenshot
             output_lost)
  add_test(NAME program.juegoquiz.${case}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/juegoquiz_program_test.sh ${case}
                   $<TARGET_FILE:juegoquiz> ${JUEGOQUIZ_SCENE_JSON}
                   ${CMAKE_CURRENT_BINARY_DIR}/program/${case})
  # 77: a case that cannot run here (no_home needs root to play as another user).
  set_tests_properties(program.juegoquiz.${case} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
