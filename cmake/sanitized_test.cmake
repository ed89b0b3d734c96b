# Builds one test in a build folder of its own with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it: only the layers and that test are built
# there; the shipped files the test copies are the main build's (MAIN), which must
# have been built.
#   cmake -DSOURCE=<source> -DBUILD=<folder> -DMAIN=<main build> -DTEST=<test> -P sanitized_test.cmake
foreach(required SOURCE BUILD MAIN TEST)
  if("${${required}}" STREQUAL "")
    message(FATAL_ERROR "sanitized_test.cmake needs -D${required}=...")
  endif()
endforeach()
# -O1 with line tables only: the sanitizers' reports keep their file and line, and
# the instrumented layers compile in about two thirds of the time -O2 -g takes.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -DHALVORAN_SANITIZE=ON
                        -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1" -DHALVORAN_MAIN_BUILD=${MAIN}
                        -DHALVORAN_SANITIZE_TEST=${TEST}
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "The sanitizer build could not be configured:\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TEST} -j4
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "The sanitizer build of ${TEST} failed:\n${out}")
endif()
# Qt keeps objects until the process ends: leaks are not what this run looks for.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
execute_process(COMMAND ${BUILD}/${TEST} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "${TEST} failed under the sanitizers")
endif()
