# The host's test programs drive host_core, which the client library does
# not contain.
foreach(t test_host test_host_print)
  if(TARGET ${t})
    target_link_libraries(${t} PRIVATE host_core)
  endif()
endforeach()
if(TARGET test_host_print)
  # Prints to the virtual PDF printer that scripts/test.d/cups sets up.
  set_tests_properties(test_host_print PROPERTIES RESOURCE_LOCK cups_pdf)
endif()
