# Each subsystem folder calls orvanta_folder(). Sources are picked up by pattern, so adding a file
# needs no edit here:
#   <folder>/*.cpp and <folder>/<sub>/*.cpp (not ui/, tests/, main/)  -> <name>_core (no wxWidgets)
#   <folder>/ui/*.cpp and <folder>/<sub>/ui/*.cpp                     -> <name>_ui
#   <folder>/tests/*.cpp                                              -> <name>_tests
#   <folder>/tests/*Benchmark.cpp                                     -> <name>_benchmarks (label benchmark)
#   <folder>/tests/ui/*.cpp                                           -> <name>_ui_tests (under X)
#   <folder>/tests/benchmark/*.cpp                                    -> <name>_benchmarks (label benchmark)
# A sub-folder with a CMakeLists.txt of its own is a library of its own and is left out here.
# A library without sources yet is an interface library, so that others can link it already.
function(orvanta_folder name)
  cmake_parse_arguments(A "" "" "CORE_LIBS;UI_LIBS;TEST_LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.cpp)
  set(core "")
  set(ui "")
  set(tests "")
  set(uitests "")
  set(benchmarks "")
  foreach(f ${all})
    string(REGEX REPLACE "/.*" "" top "${f}")
    if(NOT top STREQUAL f AND EXISTS ${dir}/${top}/CMakeLists.txt)
      continue()
    endif()
    if(f MATCHES "^tests/ui/[^/]+\\.cpp$")
      list(APPEND uitests ${dir}/${f})
    elseif(f MATCHES "^tests/benchmark/[^/]+\\.cpp$" OR f MATCHES "^tests/[^/]+Benchmark\\.cpp$")
      list(APPEND benchmarks ${dir}/${f})
    elseif(f MATCHES "^tests/[^/]+\\.cpp$")
      list(APPEND tests ${dir}/${f})
    elseif(f MATCHES "(^|/)(tests|main)/")
    elseif(f MATCHES "(^|/)ui/")
      list(APPEND ui ${dir}/${f})
    else()
      list(APPEND core ${dir}/${f})
    endif()
  endforeach()

  if(core)
    add_library(${name}_core STATIC ${core})
    set(scope PUBLIC)
  else()
    add_library(${name}_core INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name}_core ${scope} ${dir})
  target_link_libraries(${name}_core ${scope} ${A_CORE_LIBS})

  if(ui)
    add_library(${name}_ui STATIC ${ui})
    set(scope PUBLIC)
  else()
    add_library(${name}_ui INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name}_ui ${scope} ${dir} ${dir}/ui)
  target_include_directories(${name}_ui SYSTEM ${scope} ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name}_ui ${scope} ${wxWidgets_DEFINITIONS})
  target_compile_options(${name}_ui ${scope} ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name}_ui ${scope} ${name}_core ${A_UI_LIBS} ${wxWidgets_LIBRARIES})

  if(tests)
    orvanta_test(${name}_tests SOURCES ${tests} LIBS ${name}_core ${A_TEST_LIBS})
  endif()
  if(uitests)
    orvanta_test(${name}_ui_tests GUI SOURCES ${uitests} LIBS ${name}_ui ${A_TEST_LIBS})
  endif()
  if(benchmarks)
    orvanta_test(${name}_benchmarks BENCHMARK SOURCES ${benchmarks} LIBS ${name}_core ${A_TEST_LIBS})
  endif()
endfunction()

# orvanta_test(<name> SOURCES ... [LIBS ...] [GUI] [BENCHMARK]): a GoogleTest executable registered
# with CTest. GUI tests start wx, each on an X display of its own (testsupport/own-display.sh), and
# run with leak detection off, as GTK leaks by design. BENCHMARK tests carry the label "benchmark";
# they print a table and assert correctness only. In the test build they run at their smaller sizes
# beside the other tests; scripts/run-benchmarks.sh builds in Release with ORVANTA_FULL_BENCHMARKS
# and runs them at full size, one at a time.
function(orvanta_test name)
  if(NOT ORVANTA_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "GUI;BENCHMARK" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ORVANTA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORVANTA_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
    ORVANTA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  if(A_GUI)
    target_link_libraries(${name} PRIVATE ${A_LIBS} testsupport_gui GTest::gmock)
    # The test list and every test run through the launcher, which gives each its own display.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/testsupport/own-display.sh)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300)
  elseif(A_BENCHMARK)
    target_link_libraries(${name} PRIVATE ${A_LIBS} testsupport GTest::gmock)
    if(ORVANTA_FULL_BENCHMARKS)
      # At full size they run alone, so that their times are not shared.
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "ORVANTA_FULL_BENCHMARKS=1" TIMEOUT 900
        LABELS benchmark RUN_SERIAL TRUE)
    else()
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1" TIMEOUT 300 LABELS benchmark)
    endif()
  else()
    target_link_libraries(${name} PRIVATE ${A_LIBS} testsupport GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1" TIMEOUT 300)
  endif()
endfunction()

