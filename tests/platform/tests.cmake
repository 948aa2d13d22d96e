# Stand-ins for the program's modules that the loaders must refuse
# (stand_in_module/stand_in_module.cpp), in tests/stand_in_modules/.
foreach(kind unresolved version)
  set(t stand_in_module_${kind})
  add_library(${t} MODULE ${CMAKE_CURRENT_LIST_DIR}/stand_in_module/stand_in_module.cpp)
  string(TOUPPER ${kind} KIND)
  target_compile_definitions(${t} PRIVATE STAND_IN_${KIND})
  target_include_directories(${t} PRIVATE ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/host)
  target_link_libraries(${t} PRIVATE Qt6::Core Qt6::Gui)
  # Undefined symbols stay undefined, bound at the first call unless the
  # loader asks for all of them at once.
  target_link_options(${t} PRIVATE -Wl,-z,lazy -Wl,--allow-shlib-undefined)
  set_target_properties(${t} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/stand_in_modules AUTOMOC OFF
    CXX_VISIBILITY_PRESET hidden)
  foreach(program test_platform test_host)
    if(TARGET ${program})
      add_dependencies(${program} ${t})
    endif()
  endforeach()
endforeach()
