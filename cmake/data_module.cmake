# A module that the program loads from bin/data/ at its first use rather
# than at start: it shows nothing but its entry, and on Windows it is named
# without MinGW's "lib" in front, as QLibrary looks for it there.
function(data_module target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${MANAGER_DATA_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${MANAGER_DATA_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    AUTOMOC OFF)
  if(WIN32)
    set_target_properties(${target} PROPERTIES PREFIX "")
  endif()
endfunction()
