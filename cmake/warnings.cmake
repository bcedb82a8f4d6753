# The warnings every Kelva target is built with; KELVA_WERROR makes them errors (CI turns it
# on). Kept per target so that imported libraries and their headers are left alone.
option(KELVA_WERROR "Treat compiler warnings as errors" OFF)

set(KELVA_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
# GCC 12 warns falsely about std::string concatenation when optimising (its bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND KELVA_WARNING_FLAGS -Wno-restrict)
endif()
if(KELVA_WERROR)
  list(APPEND KELVA_WARNING_FLAGS -Werror)
endif()

# Header-only targets compile nothing of their own.
function(kelva_warnings)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_compile_options(${target} PRIVATE ${KELVA_WARNING_FLAGS})
    endif()
  endforeach()
endfunction()
