# One test program per module: every tests/<module>/*_test.cpp linked into <module>_tests,
# with CTest still listing each test by name.
function(kelva_module_tests module)
  cmake_parse_arguments(TESTS "" "" "LIBRARIES;INCLUDES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${module}_tests ${sources})
  target_link_libraries(${module}_tests PRIVATE ${TESTS_LIBRARIES} GTest::gtest_main GTest::gmock)
  kelva_warnings(${module}_tests)
  kelva_test_program(${module}_tests)
  if(TESTS_INCLUDES)
    target_include_directories(${module}_tests PRIVATE ${TESTS_INCLUDES})
  endif()
  # Every table row has a name of its own, so CTest lists that name rather than the row's value.
  gtest_discover_tests(${module}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES LABELS ${module})
endfunction()
