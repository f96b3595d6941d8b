# Writes ${OUTPUT}: a C++ source defining DashboardPage as the text of ${INPUT}.
file(READ "${INPUT}" page)
string(FIND "${page}" ")page\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the text that ends the raw string: )page\"")
endif()
file(WRITE "${OUTPUT}" "#include \"tools/event_collector/DashboardPage.h\"\n\nnamespace Tools::EventCollector {\n\nconst char* const DashboardPage = R\"page(${page})page\";\n\n}  // namespace Tools::EventCollector\n")
