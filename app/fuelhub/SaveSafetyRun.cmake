# The saves as an unlucky player meets them, on the real program:
#   cmake -DGAME=fuelhub -DSQL=store_sql -DDIR=scratch -P SaveSafetyRun.cmake
# 1. Command-line values that cannot work are refused with exit 2 and one line naming them.
# 2. --dump-save changes nothing in the folder, not even a missing one.
# 3. A final save the store refuses exits non-zero, says where the progress is, and the next
#    start has that progress.
# 4. Every start keeps a backup; a damaged store starts from the newest one;
#    --list-backups and --restore-backup work.
# 5. --dump-save prints records that are not UTF-8 or nest absurdly deep, as strings.
# 6. Broken scenes and a missing settings asset stop the game at start, every problem named,
#    and fuelhub-balance validate reports them.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(DATA ${DIR}/data)

function(run expected)
  execute_process(COMMAND ${GAME} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL expected)
    message(FATAL_ERROR "fuelhub ${ARGN}: exit code ${code}, expected ${expected}\n"
                        "stdout: ${out}\nstderr: ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# 1.
foreach(value nan inf -3 0)
  run(2 --headless --seconds "${value}" --data-dir ${DATA})
  if(NOT err MATCHES "^--seconds: [^\n]*\n$")
    message(FATAL_ERROR "--seconds ${value}: not one line naming the argument: ${err}")
  endif()
endforeach()
# Written out: a list argument of run() would drop the empty text.
execute_process(COMMAND ${GAME} --headless --seconds 1 --data-dir "" --reset-save
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 2 OR NOT err MATCHES "^--data-dir: [^\n]*\n$")
  message(FATAL_ERROR "--data-dir \"\": not one line naming the argument: ${err}")
endif()

run(2 --headless --seconds 1 --data-dir --reset-save)
if(EXISTS ${DIR}/--reset-save)
  message(FATAL_ERROR "an option was taken for the data folder")
endif()

# 2.
run(0 --data-dir ${DATA} --dump-save)
if(EXISTS ${DATA})
  message(FATAL_ERROR "--dump-save created the data folder")
endif()
file(MAKE_DIRECTORY ${DIR}/damaged)
file(WRITE ${DIR}/damaged/prefs.sqlite3 "no database here, only a few words that say so....")
run(1 --data-dir ${DIR}/damaged --dump-save)
file(GLOB left ${DIR}/damaged/*)
if(NOT left STREQUAL "${DIR}/damaged/prefs.sqlite3")
  message(FATAL_ERROR "--dump-save changed the folder of a damaged store: ${left}")
endif()

# 3.
run(0 --headless --scene Map --seconds 1 --data-dir ${DATA} --clock 2026-06-01T08:00:00)
execute_process(COMMAND ${SQL} ${DATA}/prefs.sqlite3
  "CREATE TRIGGER refuse BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'disk full'); END"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "could not make the store refuse writes")
endif()
run(3 --headless --scene Map --seconds 1 --data-dir ${DATA} --clock 2026-07-01T08:00:00)
if(NOT err MATCHES "kept in [^\n]*prefs.sqlite3.recovery.json")
  message(FATAL_ERROR "the failed save did not say where the progress is:\n${err}")
endif()
execute_process(COMMAND ${SQL} ${DATA}/prefs.sqlite3 "DROP TRIGGER refuse")
run(0 --data-dir ${DATA} --dump-save)
if(out MATCHES "\"SaveTimestamp\": 63918489")
  message(FATAL_ERROR "the July session reached the store although it refused writes")
endif()
run(0 --headless --seconds 0.1 --data-dir ${DATA} --clock 2026-06-01T09:00:00)
if(NOT err MATCHES "restored the progress")
  message(FATAL_ERROR "the recovery file was not merged:\n${err}")
endif()
run(0 --data-dir ${DATA} --dump-save)
# The July stamp survives the later start with an earlier clock: stamps never move back.
if(NOT out MATCHES "\"SaveTimestamp\": 63918489")
  message(FATAL_ERROR "the progress of the failed session is not in the store:\n${out}")
endif()
if(EXISTS ${DATA}/prefs.sqlite3.recovery.json)
  message(FATAL_ERROR "the recovery file is still there after it was merged")
endif()

# 4.
run(0 --data-dir ${DATA} --list-backups)
string(REGEX MATCHALL "\n?[0-9]+  [0-9-]+ [0-9:]+ UTC  [0-9]+ bytes  balance [^\n]*built objects"
       rows "${out}")
list(LENGTH rows count)
if(count LESS 3)
  message(FATAL_ERROR "expected a backup per start:\n${out}")
endif()
file(WRITE ${DATA}/prefs.sqlite3 "the disk had a bad day and this is what is left of the saves")
file(REMOVE ${DATA}/prefs.sqlite3-wal ${DATA}/prefs.sqlite3-shm)
run(0 --headless --seconds 0.1 --data-dir ${DATA})
if(NOT err MATCHES "restored the backup")
  message(FATAL_ERROR "the damaged store was not replaced by a backup:\n${err}")
endif()
run(0 --data-dir ${DATA} --dump-save)
if(NOT out MATCHES "\"player\": {")
  message(FATAL_ERROR "the restored backup lacks the hub's records:\n${out}")
endif()
run(0 --data-dir ${DATA} --restore-backup 2)
if(NOT out MATCHES "restored")
  message(FATAL_ERROR "--restore-backup did not report the restore:\n${out}")
endif()
run(2 --data-dir ${DATA} --restore-backup 99)

# 5.
execute_process(COMMAND ${SQL} ${DATA}/prefs.sqlite3
  "DROP TRIGGER IF EXISTS refuse; INSERT INTO preferences VALUES ('odd', CAST(X'7B2261223A22FF227D' AS TEXT)); INSERT INTO preferences VALUES ('deep', printf('%.*c', 100000, '['))"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "could not store the odd records")
endif()
run(0 --data-dir ${DATA} --dump-save)
string(FIND "${out}" [=["odd": "{\"a\":\"\\xFF\"}"]=] at)
if(at EQUAL -1)
  message(FATAL_ERROR "the non-UTF-8 record is not shown with its byte escaped")
endif()
string(FIND "${out}" [=["deep": "[[[[]=] at)
if(at EQUAL -1)
  message(FATAL_ERROR "the deep record is not shown as a string")
endif()

# 6.
set(BROKEN ${DIR}/broken)
file(MAKE_DIRECTORY ${BROKEN})
file(COPY ${ASSETS} DESTINATION ${BROKEN})
file(COPY ${GAME} DESTINATION ${BROKEN})
get_filename_component(name ${GAME} NAME)
file(WRITE ${BROKEN}/assets/Scenes/Map.json "{\"nodes\": [ {\"name\": \"x\",, ]}")
file(WRITE ${BROKEN}/assets/Scenes/Extra.json
     "{\"nodes\": [{\"name\": \"a\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}")
file(REMOVE ${BROKEN}/assets/GlobalSettings.json)
execute_process(COMMAND ${BROKEN}/${name} --headless --seconds 1 --data-dir ${DIR}/broken-data
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "the game started on broken content")
endif()
foreach(named "Scenes/Map" "NoSuchThing" "GlobalSettings")
  if(NOT err MATCHES "${named}")
    message(FATAL_ERROR "the refusal does not name ${named}:\n${err}")
  endif()
endforeach()
execute_process(COMMAND ${BALANCE} validate --assets ${BROKEN}/assets RESULT_VARIABLE code
                OUTPUT_VARIABLE out)
if(NOT code EQUAL 1 OR NOT out MATCHES "Scenes/Map" OR NOT out MATCHES "NoSuchThing"
   OR NOT out MATCHES "GlobalSettings")
  message(FATAL_ERROR "validate did not report the broken content (exit ${code}):\n${out}")
endif()
# Without the settings no report is computed at a fallback accuracy.
file(COPY ${BALANCE} DESTINATION ${BROKEN})
get_filename_component(tool ${BALANCE} NAME)
execute_process(COMMAND ${BROKEN}/${tool} object oil_well --levels 1..2 RESULT_VARIABLE code
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1 OR NOT err MATCHES "GlobalSettings" OR NOT out STREQUAL "")
  message(FATAL_ERROR "a report ran without the settings (exit ${code}):\n${out}${err}")
endif()
