# Lean builds for a first `make test`: the bytes and minutes of a build go to debug
# information and to linking the test programs.

# A sanitizer build needs only line tables for its stack traces: a quarter of the object
# size of full debug information and a third less compile time.
if(KELVA_SANITIZE)
  add_compile_options(-g1)
endif()
# Instrumented code without optimisation is twice the size: the libraries, which every test
# program links, take -O1 in the sanitizer build, as the sanitizers advise (asserts stay on).
# With the fuzz targets they also count coverage for libFuzzer; outside a fuzz run the
# sanitizer runtime takes the counts and does nothing with them.
function(kelva_sanitized_libraries)
  if(KELVA_SANITIZE)
    foreach(target IN LISTS ARGN)
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        target_compile_options(${target} PRIVATE -O1 $<$<BOOL:${KELVA_FUZZ}>:-fsanitize=fuzzer-no-link>)
      endif()
    endforeach()
  endif()
endfunction()

# In the build that `make test` and `make run` share, the program and its libraries keep the
# build type's optimisation and full debug information. The benchmarks need only line tables;
# the test programs need no optimisation either, since what they call is optimised and their
# own code halves its compile time without it.
function(kelva_line_tables)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  endforeach()
endfunction()

function(kelva_test_program)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O0 -g1>)
  endforeach()
endfunction()

# lld links the large test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KELVA_HAS_LLD)
if(KELVA_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# In the sanitizer build each test program would carry its own instrumented copy of the
# libraries, some 50 MB apiece: there they are shared libraries instead. The program that is
# installed comes from the normal build, which keeps them static.
if(KELVA_SANITIZE)
  set(KELVA_LIBRARY_TYPE SHARED)
else()
  set(KELVA_LIBRARY_TYPE STATIC)
endif()

# Debug sections compressed: a third of their size on disk, read by the debugger as they are.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz KELVA_HAS_COMPRESSED_DEBUG)
if(KELVA_HAS_COMPRESSED_DEBUG)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
