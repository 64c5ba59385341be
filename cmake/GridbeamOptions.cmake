# Warnings, sanitizers and shared settings for Gridbeam's own targets.

if(GRIDBEAM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Applied to every target of ours (never to third-party code).
# GCC 12's flow-based warnings (restrict, array-bounds, stringop-*,
# maybe-uninitialized) misfire inside the standard library once inlining is
# on; optimised builds still print them but do not fail on them. Debug and
# sanitizer builds, which the tests use, keep every warning an error.
set(GRIDBEAM_OPTIMISED_WARNINGS
  -Wno-error=restrict -Wno-error=array-bounds -Wno-error=stringop-overflow
  -Wno-error=stringop-overread -Wno-error=maybe-uninitialized)
function(gridbeam_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE
      "$<$<NOT:$<CONFIG:Debug>>:${GRIDBEAM_OPTIMISED_WARNINGS}>")
  endif()
  # The desktop builds hold the warnings; the browser's older clang warns
  # about intended forms (a bitwise | of two bools that must both run, typeid
  # of a dereferenced object, coroutines under std::experimental), and its
  # further warnings do not fail the build.
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-error -Wno-bitwise-instead-of-logical
      -Wno-potentially-evaluated-expression -Wno-deprecated-experimental-coroutine)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  # Nothing compiles before the includes have been checked against the layers.
  if(TARGET gridbeam_layers)
    add_dependencies(${target} gridbeam_layers)
  endif()
endfunction()

# Fuzzing instruments everything (coverage for libFuzzer, plus ASan and
# UBSan); the fuzz targets themselves add -fsanitize=fuzzer.
if(GRIDBEAM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GRIDBEAM_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The browser build: stored files are read with exceptions for damaged
# input, which Emscripten only catches when asked to.
if(EMSCRIPTEN)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
