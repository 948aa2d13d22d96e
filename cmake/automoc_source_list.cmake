# Ninja's moc step for a target reruns when a file it scanned last time
# changes, not when the list of sources does: a Q_OBJECT header added since
# (found by a glob on the next configure) would go without its moc code, and
# the build would fail to link or load, until the step ran for another
# reason. A header of the target that holds the source list, rewritten only
# when that list changes, is scanned like the others, so the step reruns
# exactly when a source comes or goes.
function(automoc_follows_sources target)
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  list(JOIN sources "\n// " text)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_source_list.h)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "// The sources of ${target}, for its moc step.\n// ${text}\n" @ONLY)
  target_sources(${target} PRIVATE ${list_file})
endfunction()
