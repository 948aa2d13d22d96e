# The merge of a print job's documents on qpdf, with the logger it writes
# through. qpdf itself is the system's library, not instrumented: coverage
# guides the fuzzer through our code only, the PDF dictionary and the seeds
# through qpdf's parser.
set(PDF_MERGE_SOURCES
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_merger_util.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_image_colour_space.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_image_headers.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_annotation_drawing.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_fallback_font.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_field_appearance.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_free_text_appearance.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_note_appearance.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_number.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_print_layers.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_printed_annotations.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_shape_appearance.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_text_markup_appearance.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_visible_box.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/call_stack.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/console.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/debug_line.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/log_value.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/logger.cpp
  ${PROJECT_SOURCE_DIR}/app/core/base/utils/secret_mask.cpp)
pkg_check_modules(HARFBUZZ_SUBSET REQUIRED IMPORTED_TARGET harfbuzz-subset)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
add_executable(fuzz_pdf_merge ${CMAKE_CURRENT_SOURCE_DIR}/pdf_merge_fuzz.cpp ${PDF_MERGE_SOURCES})
target_include_directories(fuzz_pdf_merge PRIVATE ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(fuzz_pdf_merge PRIVATE Qt6::Core PkgConfig::QPDF nlohmann_json::nlohmann_json
  PkgConfig::HARFBUZZ_SUBSET PkgConfig::FREETYPE)
target_compile_definitions(fuzz_pdf_merge PRIVATE
  FUZZ_DOCUMENT_DIR="${PROJECT_SOURCE_DIR}/tools/service_double/files")
target_compile_options(fuzz_pdf_merge PRIVATE ${FUZZ_FLAGS} -fsanitize=fuzzer)
target_link_options(fuzz_pdf_merge PRIVATE ${FUZZ_FLAGS} -fsanitize=fuzzer)
set_target_properties(fuzz_pdf_merge PROPERTIES AUTOMOC OFF)
# qpdf 11's JSON.hh holds a vector of an incomplete type, which clang 14
# refuses in C++20; these files need nothing newer than C++17.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/pdf_merge_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_merger_util.cpp ${PROJECT_SOURCE_DIR}/app/tools/pdf_image_colour_space.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_free_text_appearance.cpp ${PROJECT_SOURCE_DIR}/app/tools/pdf_print_layers.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_printed_annotations.cpp ${PROJECT_SOURCE_DIR}/app/tools/pdf_visible_box.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_annotation_drawing.cpp ${PROJECT_SOURCE_DIR}/app/tools/pdf_note_appearance.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_fallback_font.cpp ${PROJECT_SOURCE_DIR}/app/tools/pdf_field_appearance.cpp
  ${PROJECT_SOURCE_DIR}/app/tools/pdf_shape_appearance.cpp ${PROJECT_SOURCE_DIR}/app/tools/pdf_text_markup_appearance.cpp
  PROPERTIES COMPILE_OPTIONS -std=c++17)
