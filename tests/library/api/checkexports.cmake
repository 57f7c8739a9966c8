# Compares the symbols that the shared library defines for the dynamic linker
# with the functions its header declares.
execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols ${LIBRARY}
  OUTPUT_VARIABLE defined RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" defined "${defined}")
list(REMOVE_ITEM defined "")
list(SORT defined)

file(STRINGS ${HEADER} declarations REGEX "^MORVANE_API ")
set(declared "")
foreach(line IN LISTS declarations)
  string(REGEX MATCH "(Morvane[A-Za-z0-9]+)\\(" name "${line}")
  list(APPEND declared ${CMAKE_MATCH_1})
endforeach()
list(SORT declared)

list(LENGTH declared count)
if(NOT count EQUAL 34)
  message(FATAL_ERROR "the header declares ${count} exports, not 34: ${declared}")
endif()
if(NOT defined STREQUAL declared)
  message(FATAL_ERROR "exported:\n${defined}\ndeclared:\n${declared}")
endif()
message(STATUS "exactly the ${count} declared exports")
