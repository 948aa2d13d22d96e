# The local names of downloaded documents and the resolved path check.
add_executable(fuzz_file_names
  ${CMAKE_CURRENT_SOURCE_DIR}/file_names_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/file_names.cpp)
target_include_directories(fuzz_file_names PRIVATE ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(fuzz_file_names PRIVATE Qt6::Core)
target_compile_options(fuzz_file_names PRIVATE ${FUZZ_FLAGS} -fsanitize=fuzzer)
target_link_options(fuzz_file_names PRIVATE ${FUZZ_FLAGS} -fsanitize=fuzzer)
set_target_properties(fuzz_file_names PROPERTIES AUTOMOC OFF)
