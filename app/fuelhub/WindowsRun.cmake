# Plays the Windows development scene headless with WindowsBackKey.jsonl and checks what a
# player would see and what reaches the store:
#   cmake -DGAME=path/to/fuelhub -DDIR=scratch/folder -DSCRIPT=WindowsBackKey.jsonl -P WindowsRun.cmake
# 1. A message opens, the back key closes it; it opens again and a tap on the dimming layer
#    outside it closes it; the back key with no window open leaves the game from the bottom of
#    the escape stack.
# 2. The exit saved: the records are in the store, stamped at the moment of the exit (about
#    4.2 s into the run), not at the time limit.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

execute_process(COMMAND ${GAME} --headless --scene Windows --seconds 20 --script ${SCRIPT}
                        --data-dir ${DIR} --clock 2026-06-01T08:00:00
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\n${all}")
endif()
string(REGEX MATCHALL "windows: [A-Za-z ]+" events "${all}")
string(REPLACE ";" "\n" listing "${events}")
set(expected
    "windows: WindowShowStarted SystemWindow"
    "windows: WindowShow SystemWindow"
    "windows: WindowShown SystemWindow"
    "windows: WindowCloseStarted SystemWindow"
    "windows: WindowClosed SystemWindow"
    "windows: WindowAllClosed "
    "windows: WindowShowStarted SystemWindow"
    "windows: WindowShow SystemWindow"
    "windows: WindowShown SystemWindow"
    "windows: WindowCloseStarted SystemWindow"
    "windows: WindowClosed SystemWindow"
    "windows: WindowAllClosed "
    "windows: the back key left the game from the bottom of the escape stack")
if(NOT "${events}" STREQUAL "${expected}")
  string(REPLACE ";" "\n" wanted "${expected}")
  message(FATAL_ERROR "window events differ\ngot:\n${listing}\nexpected:\n${wanted}\n\n${all}")
endif()

execute_process(COMMAND ${GAME} --data-dir ${DIR} --dump-save OUTPUT_VARIABLE dump
                RESULT_VARIABLE code)
foreach(key time strings settings)
  if(NOT dump MATCHES "\"${key}\": {")
    message(FATAL_ERROR "no ${key} record after leaving through the back key:\n${dump}")
  endif()
endforeach()
# The clock started at 08:00:00 (ticks 639158976000000000); the exit at about 4.2 s stamps
# 63915897604..., a run to the 20 s limit would stamp 63915897620...
if(NOT dump MATCHES "\"SaveTimestamp\": 63915897604")
  message(FATAL_ERROR "the exit was not saved when the back key left the game:\n${dump}")
endif()
