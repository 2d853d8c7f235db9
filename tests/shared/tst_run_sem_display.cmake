# scripts/run on a machine without a display: it says so and stops before it
# installs or builds anything (a server's build of half an hour used to end
# in Qt's failure to open the display). Any one of DISPLAY, WAYLAND_DISPLAY
# or QT_QPA_PLATFORM lets it go on.
#
#   cmake -DRAIZ=<project> -DPASTA=<scratch folder> -P tst_run_sem_display.cmake

foreach(v RAIZ PASTA)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "falta -D${v}=...")
  endif()
endforeach()

# The script in a folder of its own; its package step, the first thing after
# the check, only tells it was reached and stops the script.
file(REMOVE_RECURSE ${PASTA})
file(MAKE_DIRECTORY ${PASTA}/scripts)
file(COPY ${RAIZ}/scripts/run DESTINATION ${PASTA}/scripts)
file(WRITE ${PASTA}/scripts/deps.sh "brelvo_deps() { echo 'PASSOU DA VERIFICACAO'; exit 0; }\n")

set(falhas "")
# Each case: its name, then the variables set (none: no display at all).
set(casos "sem display" "DISPLAY" "WAYLAND_DISPLAY" "QT_QPA_PLATFORM")
foreach(caso IN LISTS casos)
  set(amb --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
  if(NOT caso STREQUAL "sem display")
    list(APPEND amb "${caso}=x")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${amb} bash ${PASTA}/scripts/run
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(FIND "${out}" "PASSOU DA VERIFICACAO" passou)
  string(FIND "${err}" "Zorv precisa de um display" avisou)
  string(FIND "${err}" "Xvfb :99" comoFazer)
  if(caso STREQUAL "sem display")
    if(rc EQUAL 0 OR NOT passou EQUAL -1 OR avisou EQUAL -1 OR comoFazer EQUAL -1)
      string(APPEND falhas "  ${caso}: código ${rc}, saída:\n${out}${err}\n")
    endif()
  elseif(NOT rc EQUAL 0 OR passou EQUAL -1 OR NOT avisou EQUAL -1)
    string(APPEND falhas "  ${caso}: código ${rc}, saída:\n${out}${err}\n")
  endif()
endforeach()

if(falhas)
  message(FATAL_ERROR "scripts/run:\n${falhas}")
endif()
file(REMOVE_RECURSE ${PASTA})
message(STATUS "scripts/run: sem display para antes de tudo, com um segue")
