# Runs the balance tool once and checks its exit code and what it printed:
#   cmake -DTOOL=... -DARGS="a;b" -DEXPECT_CODE=2 -DEXPECT_OUTPUT=regex -P RunCase.cmake
# A failing run must say why in exactly one line on stderr.
execute_process(COMMAND ${TOOL} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT code STREQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT EXPECT_CODE STREQUAL "0")
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one line on stderr, got ${count}: ${err}")
  endif()
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not match \"${EXPECT_OUTPUT}\"\nstdout: ${out}\nstderr: ${err}")
endif()
