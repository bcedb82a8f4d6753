# The test framework's header takes a third of a test file's compile time: it is compiled
# once, for the first test program, and the others take it from there (their flags are the
# same).
function(kelva_test_header target)
  get_property(owner GLOBAL PROPERTY KELVA_TEST_HEADER_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
    set_property(GLOBAL PROPERTY KELVA_TEST_HEADER_OWNER ${target})
  endif()
endfunction()

# One test program per module: every tests/<module>/*_test.cpp linked into <module>_tests,
# with CTest still listing each test by name.
function(kelva_module_tests module)
  cmake_parse_arguments(TESTS "" "" "LIBRARIES;INCLUDES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${module}_tests ${sources})
  target_link_libraries(${module}_tests PRIVATE ${TESTS_LIBRARIES} GTest::gtest_main GTest::gmock)
  kelva_warnings(${module}_tests)
  kelva_test_program(${module}_tests)
  kelva_test_header(${module}_tests)
  if(TESTS_INCLUDES)
    target_include_directories(${module}_tests PRIVATE ${TESTS_INCLUDES})
  endif()
  # Every table row has a name of its own, so CTest lists that name rather than the row's value.
  gtest_discover_tests(${module}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES LABELS ${module})
endfunction()
