# The save tool: its JSON form of the record (test_tool) and the program as a user runs it.
if(TARGET test_tool)
  target_link_libraries(test_tool PRIVATE juegoquiz_datos_json)
endif()

foreach(case round_trip standard_input decode_output check decode_errors encode_errors encode_limits
             out_not_regular temporary_files usage)
  add_test(NAME tool.juegoquiz_save.${case}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/juegoquiz_save_test.sh ${case}
                   $<TARGET_FILE:juegoquiz-save> ${CMAKE_CURRENT_LIST_DIR}/../persistence/mono
                   ${CMAKE_CURRENT_BINARY_DIR}/tool/${case})
endforeach()
