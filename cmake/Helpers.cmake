# orvanta_core(<name> SOURCES ... [LIBS ...]): a static library that builds without wxWidgets.
function(orvanta_core name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# orvanta_ui(<name> SOURCES ... [LIBS ...]): a static library of wx windows.
function(orvanta_ui name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_include_directories(${name} SYSTEM PUBLIC ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} PUBLIC ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} PUBLIC ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} PUBLIC ${A_LIBS} ${wxWidgets_LIBRARIES})
endfunction()

# orvanta_test(<name> SOURCES ... [LIBS ...] [GUI]): a GoogleTest executable registered with CTest.
# GUI tests start wx (under xvfb-run) and run with leak detection off, as GTK leaks by design.
function(orvanta_test name)
  if(NOT ORVANTA_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ORVANTA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORVANTA_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
    ORVANTA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  if(A_GUI)
    target_link_libraries(${name} PRIVATE ${A_LIBS} testsupport_gui GTest::gmock)
    set(env "ASAN_OPTIONS=detect_leaks=0")
  else()
    target_link_libraries(${name} PRIVATE ${A_LIBS} testsupport GTest::gmock)
    set(env "ASAN_OPTIONS=detect_leaks=1")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
