# The standard method codec that carries the client-host channels; plain C++.
add_executable(fuzz_standard_codec
  ${CMAKE_CURRENT_SOURCE_DIR}/standard_codec_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/app/platform/standard_codec.cpp)
target_include_directories(fuzz_standard_codec PRIVATE ${PROJECT_SOURCE_DIR}/app)
target_compile_options(fuzz_standard_codec PRIVATE ${FUZZ_FLAGS} -fsanitize=fuzzer)
target_link_options(fuzz_standard_codec PRIVATE ${FUZZ_FLAGS} -fsanitize=fuzzer)
set_target_properties(fuzz_standard_codec PROPERTIES AUTOMOC OFF)
