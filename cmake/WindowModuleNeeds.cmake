# Writes OUT, a linker script naming every engine symbol MODULE (the window module) leaves undefined: an
# executable linked with it pulls those symbols in from the engine libraries, so that the module finds them
# when a windowed run loads it. Run as cmake -DMODULE=... -DNM=... -DOUT=... -P WindowModuleNeeds.cmake.
execute_process(COMMAND ${NM} -D --undefined-only --format=just-symbols ${MODULE}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the symbols of ${MODULE}")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
set(script "EXTERN(\n")
foreach(symbol IN LISTS symbols)
  # Everything in namespace Engine, mangled: the rest comes from the system's libraries.
  if(symbol MATCHES "6Engine")
    string(APPEND script "  ${symbol}\n")
  endif()
endforeach()
string(APPEND script ")\n")
file(WRITE ${OUT}.new "${script}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
