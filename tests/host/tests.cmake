# The host's test programs drive host_core, which the client library does
# not contain.
foreach(t test_host test_host_print)
  if(TARGET ${t})
    target_link_libraries(${t} PRIVATE host_core Cups::Cups)
  endif()
endforeach()
if(TARGET test_host_print)
  # Prints to the virtual PDF printer that scripts/test.d/cups sets up.
  set_tests_properties(test_host_print PROPERTIES RESOURCE_LOCK cups_pdf)
endif()

# The Windows code: cross-built with mingw-w64, run under Wine.
add_test(NAME test_host_win32
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/win32/run_under_wine.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/win32)
set_tests_properties(test_host_win32 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 420 RESOURCE_LOCK cups_pdf)

# The stand-in client that test_host opens windows on, beside the tests.
add_library(host_stand_in_client MODULE ${CMAKE_CURRENT_LIST_DIR}/stand_in_client/stand_in_client.cpp)
target_include_directories(host_stand_in_client PRIVATE ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(host_stand_in_client PRIVATE Qt6::Core)
set_target_properties(host_stand_in_client PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests AUTOMOC OFF)
if(TARGET test_host)
  # It also starts the real program, which loads the modules when asked.
  add_dependencies(test_host host_stand_in_client manager)
endif()
