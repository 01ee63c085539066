# The driver's benchmark (driver_bench.cpp, made by the glob above) drives the driver library.
if(TARGET bench_driver)
  target_link_libraries(bench_driver PRIVATE juegoquiz_driver)
endif()
