# Interop with mono's BinaryFormatter, an independent writer and reader of MS-NRBF:
#   interop.mono_files_load        files mono writes decode to mono's values here, and our
#                                  encoder writes those values as the very same bytes;
#   interop.our_files_load_in_mono files we write deserialize in mono to the values we wrote.
# One mono process per direction. Without mcs and mono the tests report themselves skipped.
find_program(JUEGOQUIZ_MCS mcs)
find_program(JUEGOQUIZ_MONO mono)

add_executable(interop_nrbf ${CMAKE_CURRENT_SOURCE_DIR}/InteropNrbf.cpp)
target_link_libraries(interop_nrbf PRIVATE juegoquiz_game nlohmann_json::nlohmann_json)

set(INTEROP_ASSEMBLY "")
if(JUEGOQUIZ_MCS AND JUEGOQUIZ_MONO)
  # The assembly's simple name is the save files' library name, so that mono writes the same
  # library record the game does.
  set(INTEROP_ASSEMBLY ${CMAKE_CURRENT_BINARY_DIR}/Assembly-CSharp.exe)
  set(INTEROP_CS ${CMAKE_CURRENT_SOURCE_DIR}/DatosAGuardar.cs ${CMAKE_CURRENT_SOURCE_DIR}/Interop.cs)
  add_custom_command(OUTPUT ${INTEROP_ASSEMBLY}
                     COMMAND ${JUEGOQUIZ_MCS} -nologo -warnaserror -out:${INTEROP_ASSEMBLY} ${INTEROP_CS}
                     DEPENDS ${INTEROP_CS}
                     COMMENT "Compiling the BinaryFormatter interop program")
  add_custom_target(interop_mono ALL DEPENDS ${INTEROP_ASSEMBLY})
else()
  message(STATUS "mcs or mono not found: the interop tests will be skipped")
endif()

foreach(direction mono_files_load our_files_load_in_mono)
  add_test(NAME interop.${direction}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run.sh ${direction} "${JUEGOQUIZ_MONO}"
                   "${INTEROP_ASSEMBLY}" $<TARGET_FILE:interop_nrbf>
                   ${CMAKE_CURRENT_BINARY_DIR}/${direction})
  set_tests_properties(interop.${direction} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()
