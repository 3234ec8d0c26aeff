# cmake --install: the programs on the PATH, the issue under the data
# folder. Relative destinations keep the install relocatable: a program
# finds its issue from its own folder (KV8_ISSUE_FROM_PROGRAMS).
get_property(kv8_programs GLOBAL PROPERTY KV8_PROGRAMS)
install(TARGETS ${kv8_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  set(KV8_BUILT_ISSUE \"${KV8_ISSUE_DIR}\")
  set(KV8_STANDINS \"${CMAKE_BINARY_DIR}/issue-standins\")
  set(KV8_INSTALL_ISSUE_DIR \"${KV8_INSTALL_ISSUE_DIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallIssue.cmake\")")
add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)
