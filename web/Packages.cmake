# What the browser build takes from Debian's packages beyond emscripten: the header-only
# libraries that draw/ (stb_truetype, libstb-dev) and the host's JSON writer (nlohmann/json's
# shortest form of a double, nlohmann-json3-dev) include. emscripten's toolchain looks for headers only in its own
# sysroot, and /usr/include must never be on em++'s include path (glibc's headers would be
# taken for its libc's), so each library's own folder is found here and handed on alone.
find_path(STB_TRUETYPE_INCLUDE_DIR stb_truetype.h PATHS /usr/include PATH_SUFFIXES stb
          NO_CMAKE_FIND_ROOT_PATH REQUIRED DOC "Folder of stb_truetype.h (libstb-dev)")
if(STB_TRUETYPE_INCLUDE_DIR STREQUAL "/usr/include")
  message(FATAL_ERROR "stb_truetype.h must be in a folder of its own (libstb-dev puts it in /usr/include/stb)")
endif()

find_path(JUEGOQUIZ_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED DOC "Folder holding nlohmann/json.hpp (nlohmann-json3-dev)")
# A folder that holds nlohmann/ and nothing else.
set(nlohmann_only ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${nlohmann_only})
file(CREATE_LINK ${JUEGOQUIZ_NLOHMANN_DIR}/nlohmann ${nlohmann_only}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${nlohmann_only})
