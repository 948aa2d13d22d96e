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
  else()
    # Every symbol bound as it loads, whoever loads it: a module that needs
    # what the system lacks fails to load instead of ending the program at
    # its first call (the loaders also ask for it).
    target_link_options(${target} PRIVATE -Wl,-z,now)
  endif()
endfunction()
