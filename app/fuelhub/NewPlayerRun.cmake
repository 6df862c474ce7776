# A new player's first session and their return, headless, from plain start-up:
#   cmake -DGAME=path/to/fuelhub -DDIR=scratch/folder -DSCRIPT=NewPlayer.jsonl -P NewPlayerRun.cmake
# 1. The first session (NewPlayer.jsonl): consent is accepted, the tutorial's first building is
#    built, the game's windows are opened and used, the number notation is switched, then the
#    player quits. Screenshots of every window land in DIR/shots.
# 2. --dump-save: consent, the buildings, the chosen notation.
# 3. The player comes back three hours later: the welcome-back window greets them with the
#    capped amount; an absence of two and a half hours pays the same (the cap), one of ninety
#    minutes pays less and shows no cap.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/shots)

function(run)
  execute_process(COMMAND ${GAME} ${ARGN} WORKING_DIRECTORY ${DIR}/shots RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "fuelhub ${ARGN}: exit code ${code}\nstdout: ${out}\nstderr: ${err}")
  endif()
  set(all "${out}${err}" PARENT_SCOPE)
endfunction()

function(dump dir result)
  execute_process(COMMAND ${GAME} --data-dir ${dir} --dump-save OUTPUT_VARIABLE out
                  RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "--dump-save: exit code ${code}")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

function(built save result)
  string(JSON objects GET "${save}" income_objects Objects)
  string(JSON count LENGTH "${objects}")
  set(n 0)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON level GET "${objects}" ${i} Level)
      if(level GREATER 0)
        math(EXPR n "${n} + 1")
      endif()
    endforeach()
  endif()
  set(${result} ${n} PARENT_SCOPE)
endfunction()

# The first session: half a minute of play from an empty store.
run(--headless --seconds 30 --data-dir ${DIR}/play --clock 2026-06-01T08:00:00 --script ${SCRIPT})
set(first "${all}")
if(first MATCHES "input script [^\n]*: no node [^\n]*")
  message(FATAL_ERROR "a tap of the script found nothing to tap: ${CMAKE_MATCH_0}")
endif()
foreach(expected "Loader: asking for consent" "Loader: opening Map")
  if(NOT first MATCHES "${expected}")
    message(FATAL_ERROR "the first session did not pass \"${expected}\":\n${first}")
  endif()
endforeach()
foreach(shot ${SHOTS})
  if(NOT EXISTS ${DIR}/shots/${shot})
    message(FATAL_ERROR "no screenshot ${shot} of the first session:\n${first}")
  endif()
endforeach()

dump(${DIR}/play save)
string(JSON gdpr GET "${save}" gdpr)
if(NOT gdpr MATCHES "\"Applied\" *: *true")
  message(FATAL_ERROR "consent was not kept: ${gdpr}")
endif()
built("${save}" buildings)
if(buildings LESS ${MIN_BUILDINGS})
  message(FATAL_ERROR "${buildings} buildings built, expected at least ${MIN_BUILDINGS}:\n${save}")
endif()
string(JSON settings GET "${save}" settings)
if(NOT settings MATCHES "\"Notation\" *: *1")
  message(FATAL_ERROR "the notation switched in the settings window was not kept: ${settings}")
endif()
string(JSON soft_before GET "${save}" player SoftCurrency)

# The returns, each on its own copy of the first session's saves (the session ended 08:00:40).
function(come_back name clock result_paid result_capped)
  file(COPY ${DIR}/play/ DESTINATION ${DIR}/${name})
  # Through the loader again (the hub opens about four seconds of game time in), sped up.
  run(--headless --time-scale 4 --seconds 10 --data-dir ${DIR}/${name} --clock ${clock}
      --screenshot ${DIR}/shots/welcome-back-${name}.png)
  if(NOT all MATCHES "Welcome back: ([0-9]+) s away, ([0-9]+) paid( \\(capped at 120 min\\))?")
    message(FATAL_ERROR "no welcome back after ${name}:\n${all}")
  endif()
  set(${result_paid} ${CMAKE_MATCH_2} PARENT_SCOPE)
  if(CMAKE_MATCH_3)
    set(${result_capped} TRUE PARENT_SCOPE)
  else()
    set(${result_capped} FALSE PARENT_SCOPE)
  endif()
endfunction()

come_back(three_hours 2026-06-01T11:00:40 paid3 capped3)
come_back(two_and_a_half 2026-06-01T10:30:40 paid25 capped25)
come_back(ninety_minutes 2026-06-01T09:30:40 paid15 capped15)
if(NOT capped3 OR NOT capped25 OR capped15)
  message(FATAL_ERROR "the cap line: 3 h ${capped3}, 2.5 h ${capped25}, 1.5 h ${capped15}")
endif()
if(NOT paid3 EQUAL paid25 OR NOT paid15 LESS paid3)
  message(FATAL_ERROR "offline pay 3 h ${paid3}, 2.5 h ${paid25}, 1.5 h ${paid15}: not capped at two hours")
endif()
dump(${DIR}/three_hours back)
string(JSON soft_after GET "${back}" player SoftCurrency)
math(EXPR least "${soft_before} + ${paid3}")
if(soft_after LESS least)
  message(FATAL_ERROR "the balance ${soft_before} rose to ${soft_after}, not by the ${paid3} shown")
endif()
