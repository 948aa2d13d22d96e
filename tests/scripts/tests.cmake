# The check that outside input goes through its one helper: it finds each
# kind of site that bypasses one, lets a marked site pass, and passes on the
# client as it stands.
add_test(NAME scripts_outside_input
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/outside_input_test.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(scripts_outside_input PROPERTIES TIMEOUT 120)
