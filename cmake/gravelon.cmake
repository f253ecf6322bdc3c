# Build speed. Most of a source file's compile time goes to the standard headers it includes
# and to the inline code they bring, again in every file. So each folder's sources are compiled
# a few at a time as one unit, about GV_UNITY_KB kilobytes of source a unit. (Precompiled
# headers were measured too: loading them cost more than parsing the headers saved.)
set(GV_UNITY_KB 64 CACHE STRING "Kilobytes of a folder's sources compiled as one unit (0: each file alone)")
# The test programs' own code runs once a suite and is most of what the build compiles; without
# optimization it compiles in half the time (under the sanitizers in a third). The libraries
# they test keep the build's optimization, and so do the benchmarks.
set(GV_TEST_OPTIMIZE -O0 CACHE STRING "Optimization of the test programs' own sources (empty: the build's)")

# The files compiled by themselves, by their path in the repository: their file-local names
# clash with another's of their folder, or they must see a library's headers first.
set(GV_ALONE
  boundaries/ptsrc_win.cpp boundaries/wall_mod.cpp boundaries/well_edt.cpp boundaries/well_mod.cpp
  calibration/calb_ovr.cpp calibration/calcxobs.cpp calibration/cxo_file.cpp
  calibration/cxo_stat.cpp
  contour/cn_lcalc.cpp contour/cn_shade.cpp contour/watertbl.cpp
  core/dispset.cpp
  engines/runbat.cpp
  graphics/annotwin.cpp graphics/axis.cpp graphics/grid_layr.cpp graphics/labelobj.cpp
  graphics/ovlctrl.cpp graphics/pagedev.cpp graphics/scrndev.cpp
  grid/imp_surf.cpp grid/smoothwn.cpp
  import/fsm_bcf.cpp import/fsm_evp.cpp import/fsm_ghb.cpp import/fsm_mat.cpp import/fsm_rch.cpp
  import/fsm_wal.cpp import/fsm_wel.cpp import/lv_place.cpp import/namefile.cpp
  kit/kit_test.cpp kit/ui_native.cpp kit/ui_native_input.cpp kit/ui_winmgr.cpp
  particles/pl_mod.cpp
  properties/kprp_dlg.cpp properties/kprp_win.cpp properties/proptbl.cpp properties/schdwin.cpp
  results/ccalbpst.cpp results/cnt_base.cpp results/eqp_mod.cpp results/out_mod.cpp
  results/post_mod.cpp results/rt3d_pst.cpp results/vl_lcalc.cpp results/zb_out.cpp
  results/zb_pst.cpp
  runsmith/gridfile.cpp
  shell/mainevnt.cpp shell/modes.cpp shell/mwimport.cpp
  tests/boundaries/bnd_road_test.cpp
  tests/calibration/obs_win_test.cpp
  tests/core/dispset_test.cpp
  tests/engines/realeng_test.cpp
  tests/fuzz/core_fuzz.cpp tests/fuzz/cxo_fuzz.cpp tests/fuzz/graphics_fuzz.cpp
  tests/fuzz/model_fuzz.cpp tests/fuzz/particles_fuzz.cpp tests/fuzz/result_fuzz.cpp
  tests/fuzz/run_fuzz.cpp tests/fuzz/transport_fuzz.cpp
  tests/graphics/axis_test.cpp tests/graphics/draw_man_test.cpp tests/graphics/grobject_test.cpp
  tests/graphics/map_window_test.cpp tests/graphics/ovlctrl_test.cpp
  tests/graphics/print_bitmap_test.cpp tests/graphics/wall_layr_test.cpp
  tests/graphics/zoom_win_test.cpp
  tests/kit/widgets_test.cpp
  tests/platform/prn_dc_test.cpp
  tests/results/results_map_test.cpp tests/results/results_mode_test.cpp
  tests/runsmith/program_test.cpp tests/runsmith/window_test.cpp
  tests/shell/projmaps_test.cpp tests/shell/sitemaps_test.cpp
  tests/tools/kpl_test.cpp
  tools/kpl.cpp
  translate/runwin.cpp translate/sp_calc.cpp translate/tran_drv.cpp
  transport/chr_tran.cpp transport/dsp_tran.cpp transport/dspr_mod.cpp transport/incn_mod.cpp
  transport/pts_mod.cpp transport/rfluxmod.cpp transport/trnlayr.cpp transport/zonewin.cpp)

# gv_sources(<target> [ALONE <file>...] <source>...)
#   Adds the sources to the target, in units of about GV_UNITY_KB kilobytes each. A unit includes its files by
#   their path in the repository, so clones of the same sources make the same units and
#   share what the compiler cache holds. A file whose file-local names clash with another's
#   of its folder (a compile error "redefinition of ... {anonymous}::") is renamed or listed
#   after ALONE, and compiled by itself.
function(gv_sources target)
  cmake_parse_arguments(ARG "" "" "ALONE" ${ARGN})
  set(srcs ${ARG_UNPARSED_ARGUMENTS})
  if(NOT GV_UNITY_KB)
    target_sources(${target} PRIVATE ${srcs})
    return()
  endif()
  # A file of a unit is an included file to the compiler, which then warns of every test
  # fixture of an anonymous namespace that a test derives from.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  list(SORT srcs)
  math(EXPR limit "${GV_UNITY_KB} * 1024")
  set(unit "")
  set(size 0)
  set(count 0)
  set(units "")
  foreach(src IN LISTS srcs)
    get_filename_component(name ${src} NAME)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(name IN_LIST ARG_ALONE OR rel IN_LIST GV_ALONE)
      target_sources(${target} PRIVATE ${src})
      continue()
    endif()
    file(SIZE ${src} bytes)
    string(APPEND unit "#include \"${rel}\"\n")
    math(EXPR size "${size} + ${bytes}")
    if(size GREATER_EQUAL limit)
      list(APPEND units "${unit}")
      set(unit "")
      set(size 0)
    endif()
  endforeach()
  if(unit)
    list(APPEND units "${unit}")
  endif()
  foreach(unit IN LISTS units)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/units/${target}_${count}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${unit}")
    target_sources(${target} PRIVATE ${file})
    math(EXPR count "${count} + 1")
  endforeach()
endfunction()

# gv_library(<name> [DEPS <targets>...] [ALONE <files>...])
#   One static library from every .cpp of the calling folder. Headers are included
#   by folder: #include "core/dllist.h".
function(gv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;ALONE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC)
  gv_sources(${name} ${srcs} ALONE ${ARG_ALONE})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# gv_tests(<folder> [NAME <test>] [SOURCES <files>...] [DEPS <targets>...] [ALONE <files>...])
#   One GoogleTest program per tests/<folder>, registered with CTest. Tests find
#   their fixtures through GV_TEST_DATA and the program folder through GV_BIN_DIR. Each
#   program runs on an X server of its own (scripts/own_display.sh). With NAME and SOURCES
#   the program test_<test> is made of those files of the folder only.
function(gv_tests folder)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;ALONE;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE srcs)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(ARG_NAME)
    set(folder ${ARG_NAME})
  endif()
  set(target test_${folder})
  add_executable(${target})
  gv_sources(${target} ${srcs} ALONE ${ARG_ALONE})
  target_compile_options(${target} PRIVATE ${GV_TEST_OPTIMIZE})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    GV_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    GV_BIN_DIR="${GV_BIN_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${folder} COMMAND ${GV_BASH} ${CMAKE_SOURCE_DIR}/scripts/own_display.sh $<TARGET_FILE:${target}>
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gv_test_temp(${folder})
  gv_test_cases(${folder})
  # A test case that starts a window manager waits on another program: the program marks it
  # in its report, and CI runs such a case once more when it fails (scripts/rerun.py), and
  # only such a case.
  if("kit" IN_LIST ARG_DEPS AND NOT folder STREQUAL "kit")
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/kit/wmcases.cpp)
  endif()
endfunction()

# CTest sets no limit of its own: a test program that hangs would hold the suite until CI's
# budget ran out, and be named by nothing. Each test program has this limit, well above the
# longest one's time under the sanitizers on a busy machine.
set(GV_TEST_TIMEOUT 2700 CACHE STRING "Seconds a test program may run before CTest stops it as hung")

# gv_test_cases(<test>)
#   The test program's report of its test cases, BUILD/Testing/cases/<test>.xml (GoogleTest's
#   XML): which failed, and which waited on a window manager. scripts/suite.sh clears the
#   folder before a suite; scripts/rerun.py reads it. And its time limit, GV_TEST_TIMEOUT,
#   which a second run keeps too.
function(gv_test_cases test)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "GTEST_OUTPUT=xml:${CMAKE_BINARY_DIR}/Testing/cases/${test}.xml")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${GV_TEST_TIMEOUT})
endfunction()

# gv_needs(<target> <needed>...)
#   The programs a program runs and the data files it reads (fonts, gv_resources): built before
#   it links, not before its sources compile, so that no compile waits for the libraries of a
#   program it only runs. Data files named in a folder read before data/ are taken in once the
#   top folder has been read, when their files are known.
function(gv_needs target)
  foreach(need IN LISTS ARGN)
    get_property(outputs GLOBAL PROPERTY gv_outputs_${need})
    if(outputs)
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})
    elseif((need STREQUAL "fonts" OR need STREQUAL "gv_resources") AND NOT gv_needs_deferred)
      # The names as they are now: a deferred call reads its variables when it runs.
      cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL gv_needs_later [[${target}]] [[${need}]])")
    elseif(need STREQUAL "fonts" OR need STREQUAL "gv_resources")
      add_dependencies(${target} ${need})
    else()
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${need}>)
    endif()
  endforeach()
endfunction()

function(gv_needs_later target need)
  set(gv_needs_deferred 1)
  gv_needs(${target} ${need})
endfunction()

# gv_test_temp(<test>)
#   The test's own temporary folder, as short as the system's (the messages that name its
#   files fold as on a user's machine): test programs running side by side, of one build or
#   of several, never share the scratch files their tests name. It holds the test's home
#   folder too, where the program keeps its logs and lists when GVTEMP is unset: no test
#   touches the user's own.
function(gv_test_temp test)
  string(MD5 test_hash "${CMAKE_BINARY_DIR}/${test}")
  string(SUBSTRING ${test_hash} 0 6 test_hash)
  set(folder /tmp/gv${test_hash})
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
