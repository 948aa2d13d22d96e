# The host's side of "print_channel": the codec, the handler's checks and
# the Linux back end's page checks and PDF writer, into memory. The seeds are
# written by the client's own renderer, PNG encoder and message writer.
add_executable(fuzz_print_channel
  ${CMAKE_CURRENT_SOURCE_DIR}/print_channel_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/app/platform/standard_codec.cpp
  ${PROJECT_SOURCE_DIR}/app/platform/method_channel.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/print/page_png.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/print/print_channel_client.cpp
  ${PROJECT_SOURCE_DIR}/host/print/print_channel_handler.cpp
  ${PROJECT_SOURCE_DIR}/host/print/page_placement.cpp
  ${PROJECT_SOURCE_DIR}/host/print/png_image_data.cpp
  ${PROJECT_SOURCE_DIR}/host/print/pdf_spool.cpp
  ${PROJECT_SOURCE_DIR}/host/print/pdf_spool_pages.cpp)
target_include_directories(fuzz_print_channel PRIVATE ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/host)
target_link_libraries(fuzz_print_channel PRIVATE Qt6::Gui Qt6::Pdf QCoro6::Core PkgConfig::QPDF ZLIB::ZLIB)
target_compile_definitions(fuzz_print_channel PRIVATE
  FUZZ_DOCUMENT_DIR="${PROJECT_SOURCE_DIR}/tools/service_double/files")
target_compile_options(fuzz_print_channel PRIVATE ${FUZZ_FLAGS} -fsanitize=fuzzer)
target_link_options(fuzz_print_channel PRIVATE ${FUZZ_FLAGS} -fsanitize=fuzzer)
set_target_properties(fuzz_print_channel PROPERTIES AUTOMOC OFF)
# The files are C++20: qpdf's JSON header, which clang 14 refuses there, is
# kept out (see the header).
target_compile_options(fuzz_print_channel PRIVATE -include ${CMAKE_CURRENT_SOURCE_DIR}/qpdf_without_json.h
  -DPOINTERHOLDER_TRANSITION=4)
# Clang 14 fails on coroutines built with both UBSan and the fuzzer's
# coverage ("cannot represent a difference across sections"); these two
# files only write the seeds.
set_source_files_properties(${PROJECT_SOURCE_DIR}/app/platform/method_channel.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/print/print_channel_client.cpp
  TARGET_DIRECTORY fuzz_print_channel PROPERTIES COMPILE_OPTIONS "-fno-sanitize=undefined")
