# Run by cmake --install: the built issue's files into the installed issue,
# as the issue's list names them. Data files as they are; each program file
# as an empty stand-in of its name, since the programs themselves are on
# the PATH and the launcher only looks whether a child's file is on the
# drive (as the page's drive does).
set(list "${KV8_BUILT_ISSUE}/kv8files.lst")
if(NOT EXISTS "${list}")
  message(FATAL_ERROR "no issue to install: ${list} is missing (build first)")
endif()
file(STRINGS "${list}" lines)
set(data_files "${list}")
set(standins)
file(MAKE_DIRECTORY "${KV8_STANDINS}")
foreach(line IN LISTS lines)
  if(line MATCHES "^program (.+)$")
    file(WRITE "${KV8_STANDINS}/${CMAKE_MATCH_1}" "")
    list(APPEND standins "${KV8_STANDINS}/${CMAKE_MATCH_1}")
  elseif(line MATCHES "^data (.+)$")
    list(APPEND data_files "${KV8_BUILT_ISSUE}/${CMAKE_MATCH_1}")
  endif()
endforeach()
set(destination "${KV8_INSTALL_ISSUE_DIR}")
if(NOT IS_ABSOLUTE "${destination}")
  set(destination "${CMAKE_INSTALL_PREFIX}/${destination}")
endif()
file(INSTALL ${data_files} ${standins} DESTINATION "${destination}"
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
