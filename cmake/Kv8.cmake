# Common compile settings and small helpers for all targets.

add_library(kv8_options INTERFACE)
target_compile_options(kv8_options INTERFACE -Wall -Wextra -Wshadow)
if(KV8_WERROR)
  target_compile_options(kv8_options INTERFACE -Werror)
endif()
if(KV8_SANITIZE)
  target_compile_options(kv8_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(kv8_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzzing build (clang): every library instrumented for libFuzzer's
# coverage, with address and undefined-behaviour checks; only the harnesses
# link libFuzzer's main (fuzz/CMakeLists.txt).
if(KV8_FUZZ)
  target_compile_options(kv8_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage_ignore.txt)
  target_link_options(kv8_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(kv8_options INTERFACE ${PROJECT_SOURCE_DIR})
# The checkout's and the build folder's places stay out of what is built
# (source places of error stops, debug information and so the build id),
# so that one commit builds the same bytes wherever it is built.
target_compile_options(kv8_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
if(EMSCRIPTEN)
  # The run time's stops unwind with an exception, which emscripten leaves
  # out unless asked; everything links into one module, so all of it is.
  target_compile_options(kv8_options INTERFACE -fexceptions)
  target_link_options(kv8_options INTERFACE -fexceptions)
endif()

# kv8_library(NAME SOURCES... [LIBS libs...])
function(kv8_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PUBLIC kv8_options ${ARG_LIBS})
endfunction()

# kv8_test(NAME SOURCES... [LIBS libs...]): one GoogleTest executable,
# each of its tests a ctest entry, run from the test's build folder.
function(kv8_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE kv8_options ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # One variable only: a list would be split by the test discovery. The
  # issue folder reaches tests as a compile definition instead.
  target_compile_definitions(${name} PRIVATE KV8_DEFAULT_ISSUE_DIR="${KV8_ISSUE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "KV8_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# kv8_program(NAME SOURCES... [LIBS libs...] [DEFINITIONS defs...]): a
# program of the issue, built into the issue directory beside its data files.
function(kv8_program name)
  if(EMSCRIPTEN)
    return()  # the page (host/web) carries the program bodies instead
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE kv8_options ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV8_ISSUE_DIR})
  set_property(GLOBAL APPEND PROPERTY KV8_PROGRAMS ${name})
endfunction()
