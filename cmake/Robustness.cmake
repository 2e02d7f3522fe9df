# Optional builds that hold vorq to its promises of speed and robustness.
# None of them is on by default; each goes into a build folder of its own.
#
#   VORQ_SANITIZE  every target with AddressSanitizer and UndefinedBehaviorSanitizer
#   VORQ_FUZZ      every target instrumented for libFuzzer (clang only), plus the
#                  fuzz targets of tests/fuzz
#   VORQ_BENCH     the benchmarks of bench/

option(VORQ_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VORQ_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(VORQ_BENCH "Build the benchmarks" OFF)

# Any finding stops the program at once, so a test or a fuzz run cannot pass over it.
set(VORQ_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
# GCC leaves out of "undefined" the check of floating-point to integer conversions
# that overflow; clang has it in the group already.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND VORQ_SANITIZER_FLAGS -fsanitize=float-cast-overflow)
endif()

if(VORQ_SANITIZE OR VORQ_FUZZ)
  add_compile_options(${VORQ_SANITIZER_FLAGS})
  add_link_options(${VORQ_SANITIZER_FLAGS})
endif()

if(VORQ_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VORQ_FUZZ needs clang (configure with CXX=clang++-14)")
  endif()
  # Coverage for the fuzzer in every library; only the fuzz targets link its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Adds the folders of the optional builds; called once the program's targets exist.
function(vorq_add_robustness_folders)
  if(VORQ_BENCH)
    add_subdirectory(${CMAKE_SOURCE_DIR}/bench ${CMAKE_BINARY_DIR}/bench)
  endif()
  if(VORQ_FUZZ)
    add_subdirectory(${CMAKE_SOURCE_DIR}/tests/fuzz ${CMAKE_BINARY_DIR}/fuzz)
  endif()
endfunction()
