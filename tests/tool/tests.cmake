# The save tool as a user runs it. (Its JSON form of the record is the game's own view,
# tested in tests/persistence/RecordJson_test.cpp.)
foreach(case round_trip standard_input decode_output check decode_errors encode_errors encode_limits
             out_not_regular temporary_files game_running output_lost usage)
  add_test(NAME tool.juegoquiz_save.${case}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/juegoquiz_save_test.sh ${case}
                   $<TARGET_FILE:juegoquiz-save> ${CMAKE_CURRENT_LIST_DIR}/../persistence/mono
                   ${CMAKE_CURRENT_BINARY_DIR}/tool/${case})
  set_tests_properties(tool.juegoquiz_save.${case} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
