# Starts the game headless the way a player does, with plain options (no --scene):
#   cmake -DGAME=path/to/fuelhub -DDIR=scratch/folder -DSCRIPT=StartupAccept.jsonl -P StartupRun.cmake
# 1. A first start that is left alone waits on the consent prompt: the hub never opens, and the
#    first start is recorded.
# 2. The player accepts: the loader opens the hub behind the transit screen; consent is saved.
# 3. The next start goes to the hub without asking again.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

function(run)
  execute_process(COMMAND ${GAME} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "fuelhub ${ARGN}: exit code ${code}\nstdout: ${out}\nstderr: ${err}")
  endif()
  set(all "${out}${err}" PARENT_SCOPE)
endfunction()

function(dump result)
  execute_process(COMMAND ${GAME} --data-dir ${DIR} --dump-save OUTPUT_VARIABLE out
                  RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "--dump-save: exit code ${code}")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

set(HUB_OPENED "Loader: opening Map")
set(ASKED "Loader: asking for consent")

run(--headless --seconds 8 --data-dir ${DIR})
if(NOT all MATCHES "${ASKED}" OR all MATCHES "${HUB_OPENED}")
  message(FATAL_ERROR "an unanswered first start must wait on the consent prompt:\n${all}")
endif()
dump(save)
string(JSON gdpr GET "${save}" gdpr)
if(NOT gdpr MATCHES "\"Applied\" *: *false" OR NOT gdpr MATCHES "\"FirstLaunched\" *: *false")
  message(FATAL_ERROR "the first start was not recorded as such: ${gdpr}")
endif()

run(--headless --seconds 9 --data-dir ${DIR} --script ${SCRIPT})
if(NOT all MATCHES "${ASKED}" OR NOT all MATCHES "${HUB_OPENED}")
  message(FATAL_ERROR "after consent the loader must open the hub:\n${all}")
endif()
dump(save)
string(JSON gdpr GET "${save}" gdpr)
if(NOT gdpr MATCHES "\"Applied\" *: *true")
  message(FATAL_ERROR "consent was not saved: ${gdpr}")
endif()
string(JSON player ERROR_VARIABLE missing GET "${save}" player)
if(missing)
  message(FATAL_ERROR "the hub did not start a game: no player record\n${save}")
endif()

run(--headless --seconds 5 --data-dir ${DIR})
if(all MATCHES "${ASKED}" OR NOT all MATCHES "${HUB_OPENED}")
  message(FATAL_ERROR "a second start must go to the hub without asking:\n${all}")
endif()
