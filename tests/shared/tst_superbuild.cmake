# The project configured as one part of a larger build (a packager's
# superbuild, an outside test harness) that add_subdirectory()s it from a
# parent project elsewhere: it still embeds its own schema files and points
# its tests, benchmarks and tools at them. Without its schema files,
# configure fails instead of producing a program that cannot start.
#
#   cmake -DRAIZ=<project> -DPASTA=<scratch folder> -DGERADOR=<generator>
#         [-DQt6_DIR=...] -P tst_superbuild.cmake

foreach(v RAIZ PASTA GERADOR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "falta -D${v}=...")
  endif()
endforeach()

set(falhas "")
macro(falha texto)
  string(APPEND falhas "  ${texto}\n")
endmacro()

# A parent project in <PASTA>/<nome> that adds the project found at `fonte`,
# configured in <PASTA>/<nome>/b with tests and benchmarks on. After the
# project, the parent writes what the tests' and benchmarks' code will be
# told about the schema folder.
function(configura nome fonte codigo saida)
  set(dir ${PASTA}/${nome})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/CMakeLists.txt "cmake_minimum_required(VERSION 3.22)
project(Pacote LANGUAGES CXX)
add_subdirectory(\"${fonte}\" brelvo)
get_target_property(testes brelvo_testsupport INTERFACE_COMPILE_DEFINITIONS)
get_directory_property(bancadas DIRECTORY \"${fonte}/bench\" COMPILE_DEFINITIONS)
file(WRITE \"\${CMAKE_BINARY_DIR}/definicoes.txt\" \"testes=\${testes}\\nbancadas=\${bancadas}\\n\")
")
  set(args -G "${GERADOR}" -S ${dir} -B ${dir}/b -DBRELVO_TESTS=ON -DBRELVO_BENCH=ON)
  if(Qt6_DIR)
    list(APPEND args -DQt6_DIR=${Qt6_DIR})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${codigo} ${rc} PARENT_SCOPE)
  set(${saida} "${out}${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PASTA})
file(MAKE_DIRECTORY ${PASTA})

# 1. The project as it is.
configura(completo ${RAIZ} rc saida)
set(b ${PASTA}/completo/b)
if(NOT rc EQUAL 0)
  falha("configure do superbuild falhou:\n${saida}")
else()
  # Every schema script of the three databases embedded, the demo rows not.
  file(GLOB_RECURSE qrc ${b}/*brelvo_esquema.qrc)
  if(NOT qrc)
    falha("nenhum recurso brelvo_esquema.qrc gerado: o esquema não seria embutido")
  else()
    file(READ "${qrc}" recursos)
    file(GLOB_RECURSE esperados RELATIVE ${RAIZ}/db ${RAIZ}/db/*.sql ${RAIZ}/db/*.comum)
    list(FILTER esperados EXCLUDE REGEX "^demo/")
    list(LENGTH esperados n)
    if(n LESS 10)
      falha("poucos arquivos de esquema em ${RAIZ}/db: ${esperados}")
    endif()
    foreach(f ${esperados})
      string(FIND "${recursos}" "${RAIZ}/db/${f}" achou)
      if(achou EQUAL -1)
        falha("${f} não está entre os recursos embutidos")
      endif()
    endforeach()
    string(FIND "${recursos}" "/db/demo/" demo)
    if(NOT demo EQUAL -1)
      falha("as linhas de demonstração foram embutidas")
    endif()
  endif()
  # The tests and benchmarks find db/ of the project.
  file(READ ${b}/definicoes.txt definicoes)
  foreach(quem testes bancadas)
    string(FIND "${definicoes}" "${quem}=BRELVO_DB_DIR=\"${RAIZ}/db\"" achou)
    if(achou EQUAL -1)
      falha("${quem}: BRELVO_DB_DIR não é ${RAIZ}/db: ${definicoes}")
    endif()
  endforeach()
  # No generated step looks for the schema files in the parent's folder
  # (the program folder's db/, the previous schema of the tests).
  file(GLOB_RECURSE gerados ${b}/*.make ${b}/*Makefile ${b}/*.ninja)
  foreach(g ${gerados})
    file(READ ${g} texto)
    foreach(errado db tests)
      string(FIND "${texto}" "${PASTA}/completo/${errado}" achou)
      if(NOT achou EQUAL -1)
        falha("${g} procura ${PASTA}/completo/${errado}")
      endif()
    endforeach()
  endforeach()
endif()

# 2. The project without its schema files: every other entry of it linked
# into a copy whose db/ is empty. Configure must stop and say why.
set(semdb ${PASTA}/fonte_sem_esquema)
file(MAKE_DIRECTORY ${semdb}/db)
file(GLOB entradas RELATIVE ${RAIZ} ${RAIZ}/*)
foreach(e ${entradas})
  if(NOT e STREQUAL "db" AND NOT e MATCHES "^(build|\\.)")
    file(CREATE_LINK ${RAIZ}/${e} ${semdb}/${e} SYMBOLIC)
  endif()
endforeach()
configura(sem_esquema ${semdb} rc saida)
if(rc EQUAL 0)
  falha("configure passou sem os arquivos do esquema")
else()
  # (CMake wraps the message's lines.)
  string(FIND "${saida}" "Esquema não encontrado:" diz)
  string(FIND "${saida}" "${semdb}/db/brelvo.sql" onde)
  if(diz EQUAL -1 OR onde EQUAL -1)
    falha("configure falhou sem dizer que o esquema falta:\n${saida}")
  endif()
endif()

if(falhas)
  message(FATAL_ERROR "superbuild:\n${falhas}")
endif()
file(REMOVE_RECURSE ${PASTA})
message(STATUS "superbuild: esquema embutido e encontrado; sem ele, configure falha")
