# gv_library(<name> [DEPS <targets>...])
#   One static library from every .cpp of the calling folder. Headers are included
#   by folder: #include "core/dllist.h".
function(gv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# gv_tests(<folder> [DEPS <targets>...])
#   One GoogleTest program per tests/<folder>, registered with CTest. Tests find
#   their fixtures through GV_TEST_DATA and the program folder through GV_BIN_DIR. Each
#   program runs on an X server of its own (scripts/own_display.sh).
function(gv_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target test_${folder})
  add_executable(${target} ${srcs})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    GV_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    GV_BIN_DIR="${GV_BIN_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${folder} COMMAND ${GV_BASH} ${CMAKE_SOURCE_DIR}/scripts/own_display.sh $<TARGET_FILE:${target}>
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gv_test_temp(${folder})
endfunction()

# gv_test_temp(<test>)
#   The build's own temporary folder, short like the system's: test suites of several builds
#   running side by side never share the scratch files their tests name. It holds the
#   tests' home folder too, where the program keeps its logs and lists when GVTEMP is
#   unset: no test touches the user's own.
function(gv_test_temp test)
  string(MD5 build_hash ${CMAKE_BINARY_DIR})
  string(SUBSTRING ${build_hash} 0 6 build_hash)
  set(folder /tmp/gv${build_hash})
  file(MAKE_DIRECTORY ${folder} ${folder}/home)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TMPDIR=${folder}" "HOME=${folder}/home")
endfunction()

# gv_bench(<name> [DEPS <targets>...]) - a Google Benchmark program in bench/.
function(gv_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
