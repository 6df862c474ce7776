# Plays the game headless the way a player's first and second sessions go, and checks what
# reaches the save store:
#   cmake -DGAME=path/to/fuelhub -DDIR=scratch/folder -P HeadlessRun.cmake
# 1. A save file that is not a database is moved aside and the game still runs and exits 0.
# 2. The records written at exit are in the store: --dump-save prints the "time" record.
# 3. --reset-save empties the store before the next run.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(WRITE ${DIR}/prefs.sqlite3 "this is not a database, it is a note left by someone")

function(run)
  execute_process(COMMAND ${GAME} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "fuelhub ${ARGN}: exit code ${code}\nstdout: ${out}\nstderr: ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(--headless --seconds 3 --data-dir ${DIR} --clock 2026-06-01T08:00:00)
if(NOT err MATCHES "moved it aside")
  message(FATAL_ERROR "the damaged store was not reported:\n${err}")
endif()
file(GLOB aside ${DIR}/prefs.sqlite3.corrupt-*)
list(LENGTH aside count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected the damaged file moved aside once, found: ${aside}")
endif()
file(READ ${aside} kept)
if(NOT kept MATCHES "a note left by someone")
  message(FATAL_ERROR "the damaged file lost its bytes")
endif()

run(--data-dir ${DIR} --dump-save)
if(NOT out MATCHES "\"time\": {")
  message(FATAL_ERROR "no time record after exit:\n${out}")
endif()
# The headless clock starts where --clock says and advances with the three seconds played.
if(NOT out MATCHES "\"SaveTimestamp\": 6391589760[23]")
  message(FATAL_ERROR "the time record was not stamped with the simulated clock:\n${out}")
endif()

run(--headless --seconds 0.5 --data-dir ${DIR} --reset-save)
run(--data-dir ${DIR} --dump-save)
if(NOT out MATCHES "\"time\"")
  message(FATAL_ERROR "the run after a reset wrote nothing:\n${out}")
endif()

# 4. The hub's economy saves its records under their keys.
run(--headless --scene Map --seconds 1 --data-dir ${DIR})
run(--data-dir ${DIR} --dump-save)
foreach(key player income_objects transport managers storages)
  if(NOT out MATCHES "\"${key}\": {")
    message(FATAL_ERROR "no ${key} record after a hub session:\n${out}")
  endif()
endforeach()
