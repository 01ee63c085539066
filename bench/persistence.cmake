# The save benchmark writes through the POSIX file system of app/platform.
target_link_libraries(bench_persistence PRIVATE juegoquiz_platform)
