# Finds out at configure time which other builds of the library this machine can make and
# run: 32-bit Linux with the host compiler's -m32, and Windows with mingw-w64.

# Flags of every build made outside CMake's own toolchain (the same warnings as ours).
set(TARNHOLM_CXX_FLAGS -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror)
# SSE arithmetic so that doubles come out as in the 64-bit build (x87 keeps extra precision).
set(TARNHOLM_M32_FLAGS -m32 -msse2 -mfpmath=sse)

# 32-bit: compile and link a program that uses the C++ library and dlopen, then try to run it,
# natively or through qemu-i386.
set(TARNHOLM_M32 OFF)
set(TARNHOLM_X86_RUNNABLE OFF)
set(TARNHOLM_X86_RUNNER "")
set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/m32-probe)
file(WRITE ${probe_dir}/probe.cpp [=[
#include <dlfcn.h>
#include <string>
int main(int argc, char**) {
    std::string text(static_cast<std::size_t>(argc), 'x');
    return dlopen(nullptr, RTLD_NOW) != nullptr && text.size() == 1 ? 0 : 1;
}
]=])
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} ${TARNHOLM_M32_FLAGS} probe.cpp -o probe -ldl
  WORKING_DIRECTORY ${probe_dir}
  RESULT_VARIABLE m32_result OUTPUT_QUIET ERROR_QUIET)
if(m32_result EQUAL 0)
  set(TARNHOLM_M32 ON)
  execute_process(COMMAND ${probe_dir}/probe RESULT_VARIABLE run_result OUTPUT_QUIET ERROR_QUIET)
  if(run_result EQUAL 0)
    set(TARNHOLM_X86_RUNNABLE ON)
  else()
    find_program(TARNHOLM_QEMU_I386 qemu-i386)
    if(TARNHOLM_QEMU_I386)
      execute_process(COMMAND ${TARNHOLM_QEMU_I386} ${probe_dir}/probe
        RESULT_VARIABLE qemu_result OUTPUT_QUIET ERROR_QUIET)
      if(qemu_result EQUAL 0)
        set(TARNHOLM_X86_RUNNABLE ON)
        set(TARNHOLM_X86_RUNNER ${TARNHOLM_QEMU_I386})
      endif()
    endif()
  endif()
endif()
if(NOT TARNHOLM_M32)
  message(STATUS "Tarnholm: no -m32 toolchain, the 32-bit library is not built")
elseif(NOT TARNHOLM_X86_RUNNABLE)
  message(WARNING "Tarnholm: 32-bit programs run neither natively nor through qemu-i386; the 32-bit library is built but not tested")
elseif(TARNHOLM_X86_RUNNER)
  message(STATUS "Tarnholm: 32-bit tests run through ${TARNHOLM_X86_RUNNER}")
endif()

find_program(TARNHOLM_MINGW64_CXX x86_64-w64-mingw32-g++)
find_program(TARNHOLM_MINGW64_OBJDUMP x86_64-w64-mingw32-objdump)
find_program(TARNHOLM_MINGW32_CXX i686-w64-mingw32-g++)
find_program(TARNHOLM_MINGW32_OBJDUMP i686-w64-mingw32-objdump)

# tarnholm_foreign_build(TARGET t OUTPUT file COMPILER cxx FLAGS ... [SOURCES ...] [LIBS ...] [DEPENDS ...])
# Builds one file with a compiler other than the project's, from the given sources (by default
# the library's) and the library's headers.
function(tarnholm_foreign_build)
  cmake_parse_arguments(F "" "TARGET;OUTPUT;COMPILER" "FLAGS;SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT F_SOURCES)
    set(F_SOURCES ${TARNHOLM_SOURCES})
  endif()
  get_filename_component(name ${F_OUTPUT} NAME)
  add_custom_command(OUTPUT ${F_OUTPUT}
    COMMAND ${F_COMPILER} ${TARNHOLM_CXX_FLAGS} ${F_FLAGS} -I${TARNHOLM_INCLUDE_DIR}
            ${F_SOURCES} ${F_LIBS} -o ${F_OUTPUT}
    DEPENDS ${F_SOURCES} ${TARNHOLM_HEADER} ${F_DEPENDS}
    COMMENT "Building ${name}"
    VERBATIM)
  add_custom_target(${F_TARGET} ALL DEPENDS ${F_OUTPUT})
endfunction()
