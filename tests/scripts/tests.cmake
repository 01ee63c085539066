# The project's own scripts, where they do more than run a command.
add_test(NAME scripts.build_waits_for_another_build
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/build_lock_test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/scripts)
