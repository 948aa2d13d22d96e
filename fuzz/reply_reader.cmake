# The service client's reply reader, with the logger it writes through. It
# sends nothing: the network module is never loaded.
set(REPLY_READER_SOURCES
  ${PROJECT_SOURCE_DIR}/app/core/base/network/agent.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/network/agent.h
  ${PROJECT_SOURCE_DIR}/app/core/base/network/http_client.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/network/http_client.h
  ${PROJECT_SOURCE_DIR}/app/platform/client_library_folder.cpp
  ${PROJECT_SOURCE_DIR}/app/platform/data_module.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/network/reply_reading.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/network/service_endpoint.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/network/service_envelope.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/call_stack.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/console.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/debug_line.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/log_value.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/logger.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/secret_mask.cpp)
add_executable(fuzz_reply_reader ${CMAKE_CURRENT_SOURCE_DIR}/reply_reader_fuzz.cpp ${REPLY_READER_SOURCES})
target_include_directories(fuzz_reply_reader PRIVATE ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(fuzz_reply_reader PRIVATE Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json ${CMAKE_DL_LIBS})
target_compile_definitions(fuzz_reply_reader PRIVATE
  QT_NO_KEYWORDS_FOR_COROUTINES
  MANAGER_SERVICE_HOST="${MANAGER_SERVICE_HOST}"
  FUZZ_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tools/service_double/fixtures")
target_compile_options(fuzz_reply_reader PRIVATE ${FUZZ_FLAGS} -fsanitize=fuzzer)
target_link_options(fuzz_reply_reader PRIVATE ${FUZZ_FLAGS} -fsanitize=fuzzer)
set_target_properties(fuzz_reply_reader PROPERTIES AUTOMOC ON)
