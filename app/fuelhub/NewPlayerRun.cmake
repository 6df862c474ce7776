# A new player's first session and their return, headless, from plain start-up:
#   cmake -DGAME=path/to/fuelhub -DBALANCE=path/to/fuelhub-balance -DDIR=scratch/folder
#         -DSCRIPT=NewPlayer.jsonl -P NewPlayerRun.cmake
# 1. The first session (NewPlayer.jsonl, at --time-scale 4): consent is accepted, the first two
#    buildings are built with what the first one earns, each game window is opened and used
#    (income and speed levels, the arrows, the manager, the income list, the trucks), the
#    number notation is switched, then the player quits. Screenshots of every window land in
#    DIR/shots.
# 2. --dump-save: what the player bought is what the save holds, paid from income earned in
#    play; the milestone's coins and cards paid for the manager.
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

# The first session: about four minutes of game time from an empty store, 63 s of frames.
run(--headless --time-scale 4 --seconds 252 --data-dir ${DIR}/play --clock 2026-06-01T08:00:00
    --script ${SCRIPT})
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

# A field of one entry of a record's list, found by its id ("" when it is not there).
function(entry save record list id field result)
  string(JSON items GET "${save}" ${record} ${list})
  string(JSON count LENGTH "${items}")
  set(found "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON eid GET "${items}" ${i} Id)
      if(eid STREQUAL id)
        string(JSON found GET "${items}" ${i} ${field})
      endif()
    endforeach()
  endif()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

# What the player bought, as the save holds it.
entry("${save}" income_objects Objects oil_well Level well)
entry("${save}" income_objects Objects oil_well LevelSpeed well_speed)
entry("${save}" income_objects Objects pump_jack Level jack)
entry("${save}" transport TransportUnits tanker_truck Level truck)
entry("${save}" managers Managers mgr_wally Level manager)
foreach(bought "well;${well};10" "well_speed;${well_speed};2" "jack;${jack};2" "truck;${truck};2"
        "manager;${manager};2")
  list(GET bought 0 what)
  list(GET bought 1 level)
  list(GET bought 2 least)
  if(level STREQUAL "" OR level LESS least)
    message(FATAL_ERROR "${what} is at level \"${level}\", the session bought it to ${least}:\n${save}")
  endif()
endforeach()
# The milestone at income level 10 paid 20 coins and 3 of the manager's cards; its unlock took
# 10 coins and 1 card, its second level 25 coins and 2 cards: 50 + 20 - 10 - 25.
string(JSON coins GET "${save}" player Coins)
entry("${save}" managers Managers mgr_wally Cards cards)
if(NOT coins EQUAL 35 OR NOT cards EQUAL 0)
  message(FATAL_ERROR "coins ${coins} and cards ${cards} after the milestone and the manager, "
                      "expected 35 and 0:\n${save}")
endif()

# The money spent: the price of every level bought, as the balance tool prices it (fixed point,
# hundredths). It is far more than the 30 a new game starts with, so income earned in play
# paid for it, and what is left is what the counter showed.
function(price_sum kind id levels field result)
  set(sum 0)
  if(levels GREATER 0)
    math(EXPR last "${levels} - 1")
    execute_process(COMMAND ${BALANCE} ${kind} ${id} --levels 0..${last} --json
                    OUTPUT_VARIABLE rows RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "fuelhub-balance ${kind} ${id}: exit code ${code}")
    endif()
    string(REGEX MATCHALL "\"${field}\":\"[0-9]+\"" prices "${rows}")
    foreach(price ${prices})
      string(REGEX REPLACE ".*:\"([0-9]+)\"" "\\1" value "${price}")
      math(EXPR sum "${sum} + ${value}")
    endforeach()
  endif()
  set(${result} ${sum} PARENT_SCOPE)
endfunction()
price_sum(object oil_well ${well} IncomeUpgradeCost spent_well)
price_sum(object pump_jack ${jack} IncomeUpgradeCost spent_jack)
price_sum(transport tanker_truck ${truck} UpgradeCost spent_truck)
# Speed levels are priced by the speed level: the first one bought is level 1's price.
execute_process(COMMAND ${BALANCE} object oil_well --levels 1..1 --speed-level 1 --json
                OUTPUT_VARIABLE speed_row)
string(JSON spent_speed GET "${speed_row}" SpeedUpgradeCost)
math(EXPR spent "${spent_well} + ${spent_jack} + ${spent_truck} + ${spent_speed}")
if(spent LESS_EQUAL 3000)
  message(FATAL_ERROR "only ${spent} spent: the levels were not paid from income earned in play")
endif()
if(soft_before LESS 0)
  message(FATAL_ERROR "the balance went below zero: ${soft_before}")
endif()
message(STATUS "first session: spent ${spent} hundredths, ${soft_before} left, "
               "coins ${coins}")

# The returns, each on its own copy of the first session's saves (the session ended 08:01:03).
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

come_back(three_hours 2026-06-01T11:01:03 paid3 capped3)
come_back(two_and_a_half 2026-06-01T10:31:03 paid25 capped25)
come_back(ninety_minutes 2026-06-01T09:31:03 paid15 capped15)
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
