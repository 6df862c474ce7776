# Plays a new game of the hub headless the way a first player would, then restarts it:
#   cmake -DGAME=path/to/fuelhub -DDIR=scratch/folder -DSCRIPT=HubNewGame.jsonl -P HubPlayRun.cmake
# 1. From an empty store: the script taps the first building's build button, lets it make
#    barrels and income, buys the second building from its build button with that income, and
#    hires the first truck line with the next two taps (the trucks button, the hire button).
# 2. --dump-save: both buildings are built, the balance is above what was left after paying
#    for them, and barrels reached the yard.
# 3. A second session restores the same storages' counts and levels.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

function(run)
  execute_process(COMMAND ${GAME} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "fuelhub ${ARGN}: exit code ${code}\nstdout: ${out}\nstderr: ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# Reads one record of a --dump-save, and a field of it.
function(record json key result)
  string(JSON value ERROR_VARIABLE problem GET "${json}" ${key})
  if(problem)
    message(FATAL_ERROR "no \"${key}\" record in the save: ${problem}\n${json}")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

function(yard_count storages id result)
  string(JSON count LENGTH "${storages}" Storages)
  set(found -1)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON sid GET "${storages}" Storages ${i} Id)
      if(sid STREQUAL id)
        string(JSON found GET "${storages}" Storages ${i} CargoCount)
      endif()
    endforeach()
  endif()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

run(--headless --scene Map --seconds 61 --script ${SCRIPT} --data-dir ${DIR}
    --clock 2026-06-01T08:00:00)
if(err MATCHES "input script [^\n]*: no node [^\n]*")
  message(FATAL_ERROR "a tap of the script found nothing to tap: ${CMAKE_MATCH_0}")
endif()
if(NOT err MATCHES "Showing UpgradeObjectWindow for \"oil_well\"")
  message(FATAL_ERROR "tapping the built oil well did not ask for its window:\n${err}")
endif()

run(--data-dir ${DIR} --dump-save)
set(first "${out}")
record("${first}" income_objects objects)
string(JSON well GET "${objects}" Objects 0 Id)
string(JSON level GET "${objects}" Objects 0 Level)
if(NOT well STREQUAL "oil_well" OR level LESS 1)
  message(FATAL_ERROR "the first building was not bought:\n${objects}")
endif()
string(JSON jack ERROR_VARIABLE no_jack GET "${objects}" Objects 1 Id)
string(JSON jack_level ERROR_VARIABLE no_jack GET "${objects}" Objects 1 Level)
if(NOT jack STREQUAL "pump_jack" OR jack_level LESS 1)
  message(FATAL_ERROR "the second building was not bought with the first one's income:\n${objects}")
endif()
record("${first}" player player)
string(JSON soft GET "${player}" SoftCurrency)
# 30,00 at the start (fixed point, two decimals), 11,59 for the well and 60,31 for the pump
# jack: only income paid for the second, and a little of it is left.
if(soft LESS_EQUAL 0)
  message(FATAL_ERROR "no income after the buildings were built: SoftCurrency ${soft}")
endif()
record("${first}" transport transport)
string(JSON truck GET "${transport}" TransportUnits 0 Id)
string(JSON truck_level GET "${transport}" TransportUnits 0 Level)
if(NOT truck STREQUAL "tanker_truck" OR truck_level LESS 1)
  message(FATAL_ERROR "one tap on the trucks after the pump jack did not lead to a hire:\n${transport}")
endif()
record("${first}" storages storages)
yard_count("${storages}" yard_onshore yard)
if(yard LESS 1)
  message(FATAL_ERROR "no barrel reached the oil field's yard:\n${storages}")
endif()

# The next session, a moment later: what was saved is what the hub starts from.
run(--headless --scene Map --seconds 0.2 --data-dir ${DIR} --clock 2026-06-01T08:00:21)
run(--data-dir ${DIR} --dump-save)
set(second "${out}")
record("${second}" storages storages_again)
yard_count("${storages_again}" yard_onshore yard_again)
if(NOT yard_again EQUAL yard)
  message(FATAL_ERROR "the yard held ${yard} barrels and ${yard_again} after the restart")
endif()
record("${second}" income_objects objects_again)
string(JSON level_again GET "${objects_again}" Objects 0 Level)
if(NOT level_again EQUAL level)
  message(FATAL_ERROR "the well was level ${level} and ${level_again} after the restart")
endif()
