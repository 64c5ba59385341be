# Runs one direction of the interoperability check. Variables:
#   MODE       mono-to-ours: Mono writes, we read; ours-to-mono: we write, Mono reads
#   MCS MONO   the compiler and the runtime
#   SOURCE     Interop.cs
#   TOOL       our interop_tool
#   WORK       a scratch folder
set(files settings.gsv progress.gsv map-default.gsv map-turrets.gsv)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/files)

# The assembly is named after our library so that its files name the same one.
execute_process(COMMAND ${MCS} -nologo -out:${WORK}/Gridbeam.exe ${SOURCE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mcs failed (${rc})")
endif()

if(MODE STREQUAL "mono-to-ours")
  set(writer ${MONO} ${WORK}/Gridbeam.exe write ${WORK}/files)
else()
  set(writer ${TOOL} write ${WORK}/files)
endif()
execute_process(COMMAND ${writer} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "writing the files failed (${rc})")
endif()

set(failed FALSE)
foreach(f IN LISTS files)
  execute_process(COMMAND ${MONO} ${WORK}/Gridbeam.exe read ${WORK}/files/${f}
                  OUTPUT_VARIABLE theirs ERROR_VARIABLE theirs_err RESULT_VARIABLE rc1)
  execute_process(COMMAND ${TOOL} dump ${WORK}/files/${f}
                  OUTPUT_VARIABLE ours ERROR_VARIABLE ours_err RESULT_VARIABLE rc2)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
    message(SEND_ERROR "${f}: Mono read ${rc1} ${theirs_err}; we read ${rc2} ${ours_err}")
    set(failed TRUE)
  elseif(NOT theirs STREQUAL ours)
    file(WRITE ${WORK}/${f}.mono.txt "${theirs}")
    file(WRITE ${WORK}/${f}.ours.txt "${ours}")
    message(SEND_ERROR "${f}: Mono and we read different values; see ${WORK}/${f}.mono.txt and .ours.txt")
    set(failed TRUE)
  else()
    message(STATUS "${f}: same values")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "interop ${MODE} failed")
endif()

# The default map is the same object on both sides, so the bytes must match
# too: our layout is the one a BinaryFormatter writes.
if(MODE STREQUAL "ours-to-mono")
  file(MAKE_DIRECTORY ${WORK}/mono)
  execute_process(COMMAND ${MONO} ${WORK}/Gridbeam.exe write ${WORK}/mono RESULT_VARIABLE rc)
  file(READ ${WORK}/mono/map-default.gsv theirs HEX)
  file(READ ${WORK}/files/map-default.gsv ours HEX)
  if(NOT rc EQUAL 0 OR NOT theirs STREQUAL ours)
    message(FATAL_ERROR "map-default.gsv: our bytes differ from Mono's")
  endif()
  message(STATUS "map-default.gsv: same bytes as Mono's")
endif()
