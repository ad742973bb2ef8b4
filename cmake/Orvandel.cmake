# Shared build settings of the project's own targets.

set(ORV_RUNTIME_DIR ${CMAKE_BINARY_DIR}/runtime)
set(ORV_BIN_DIR ${ORV_RUNTIME_DIR}/Bin)
set(ORV_DATA_DIR ${ORV_RUNTIME_DIR}/Data)
file(MAKE_DIRECTORY ${ORV_BIN_DIR} ${ORV_DATA_DIR})

set(ORV_SANITIZER_FLAGS "")
if(ORV_SANITIZE)
  set(ORV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(ORV_TSAN)
  set(ORV_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(ORV_SANITIZER_FLAGS)
  add_compile_options(${ORV_SANITIZER_FLAGS})
  add_link_options(${ORV_SANITIZER_FLAGS})
endif()

# Our code builds without warnings; third-party headers come in as system headers.
function(orv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# A program of the runtime tree: lands in Bin/ and finds libraries beside itself.
function(orv_runtime_program target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${ORV_BIN_DIR}
    BUILD_RPATH "\$ORIGIN"
    INSTALL_RPATH "\$ORIGIN")
  target_link_options(${target} PRIVATE -Wl,--enable-new-dtags)
endfunction()

# orv_test(NAME name SOURCES ... LIBS ... [LABELS ...] [DISPLAY])
# DISPLAY tests run under a private Xvfb started by the test support library.
function(orv_test)
  cmake_parse_arguments(T "DISPLAY" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  orv_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock)
  if(T_DISPLAY)
    target_link_libraries(${T_NAME} PRIVATE orv_test_display)
    list(APPEND T_LABELS display)
  else()
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
    list(APPEND T_LABELS core)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Escape the list so every label survives being passed on as one property value.
  string(REPLACE ";" "\\;" T_LABELS "${T_LABELS}")
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# orv_bench(NAME name SOURCES ... LIBS ...)
# A benchmark program, built into bench/ of the build tree.
function(orv_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  orv_warnings(${B_NAME})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, in name order. Lets each
# subsystem grow folders (core, adapters, tests) without a shared list to edit.
function(orv_add_subdirs)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# orv_fuzz(NAME name SOURCES ... LIBS ... [SECONDS n])
# A libFuzzer target (clang, fuzzing configuration only), run for a bounded time by CTest.
function(orv_fuzz)
  cmake_parse_arguments(F "" "NAME;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT ORV_FUZZ)
    return()
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 20)
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  orv_warnings(${F_NAME})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set(corpus ${CMAKE_BINARY_DIR}/fuzz/${F_NAME}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${F_NAME}
    COMMAND ${F_NAME} -max_total_time=${F_SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 ${corpus})
  set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
