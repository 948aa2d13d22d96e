# The start's sweep of print job folders is checked against locks that
# other processes hold: a small program that holds one until told to go.
add_executable(print_job_lock_holder ${CMAKE_CURRENT_LIST_DIR}/lock_holder/print_job_lock_holder.cpp)
target_link_libraries(print_job_lock_holder PRIVATE Qt6::Core)
set_target_properties(print_job_lock_holder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(${name} print_job_lock_holder)
