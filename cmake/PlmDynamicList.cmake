# cmake -DNM=nm -DLIBRARY=lib.so -DOUTPUT=file.list -P PlmDynamicList.cmake
# Writes the linker's dynamic list of the symbols the shared library leaves undefined (without their version
# suffixes); a program linked with it exports those of them it defines.
execute_process(COMMAND ${NM} -D --undefined-only -P ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the undefined symbols of ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(entries "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^[^ @]+" symbol "${line}")
  if(symbol)
    string(APPEND entries "  \"${symbol}\";\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}.new "{\n${entries}};\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
