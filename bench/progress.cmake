# The progress and achievement benchmarks run on the quiz scene of the tests
# (tests/support/QuizScene.h), so that they measure the scene the tests check.
foreach(name progress achievements)
  if(TARGET bench_${name})
    target_link_libraries(bench_${name} PRIVATE juegoquiz_test_support)
  endif()
endforeach()
