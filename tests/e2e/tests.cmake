# The end-to-end login: the real manager on a virtual X display against the
# service double program.
add_test(NAME e2e_login
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/login_e2e.sh ${MANAGER_BIN_DIR} ${CMAKE_BINARY_DIR}/test-output/e2e_login)
set_tests_properties(e2e_login PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400)

# The member search field of the home top bar, pressed and typed into where
# it is drawn, in the real manager on a 1920 x 1080 virtual display.
add_test(NAME e2e_home_search
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/home_search_e2e.sh ${MANAGER_BIN_DIR} ${CMAKE_BINARY_DIR}/test-output/e2e_home_search)
set_tests_properties(e2e_home_search PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400)

# The update banner's "去更新" in the real manager on a 1920 x 1080 virtual
# display: the download completes and the desktop (a stand-in xdg-open) is
# handed no installer; the client stays.
add_test(NAME e2e_update
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/update_e2e.sh ${MANAGER_BIN_DIR} ${CMAKE_BINARY_DIR}/test-output/e2e_update)
set_tests_properties(e2e_update PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400)
