# cmake -DTOOL=<nm or objdump> -DFORMAT=<elf|pe> -DFILE=<library> -P CheckExports.cmake
# Fails unless the library exports exactly the seven functions under their plain names; a
# Windows DLL must also not need the cross compiler's runtime DLLs.
set(expected BaumLebenMax BaumLebenZeitMax GetUrPosition ObjektLebenMax ReturnMeshID TasteZuText TerrainTile)

if(FORMAT STREQUAL "elf")
  execute_process(COMMAND ${TOOL} -D --defined-only ${FILE}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
else()
  execute_process(COMMAND ${TOOL} -p ${FILE}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed on ${FILE}: ${errors}")
endif()

set(names "")
set(imports "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(FORMAT STREQUAL "elf")
    # "<address> <type> <name>"
    if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] +([^ ]+)$")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  else()
    # Export name table rows "[   3] Name", and the imported DLLs.
    if(line MATCHES "^[ \t]*\\[ *[0-9]+\\] +([^ ]+)$")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "DLL Name: *([^ ]+)$")
      list(APPEND imports ${CMAKE_MATCH_1})
    endif()
  endif()
endforeach()

list(SORT names)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "${FILE} exports\n  ${names}\nexpected\n  ${expected}")
endif()
foreach(dll IN LISTS imports)
  if(dll MATCHES "^(libstdc\\+\\+|libgcc|libwinpthread)")
    message(FATAL_ERROR "${FILE} needs the runtime DLL ${dll}")
  endif()
endforeach()
message(STATUS "${FILE}: exactly the seven exports; imports: ${imports}")
