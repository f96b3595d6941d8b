# Every header of TH_PACKAGE_FOLDERS compiles on its own: the header_check target compiles one generated
# .cpp per header that holds nothing but its #include, as part of the normal build. It sees the include
# paths of every packaged library and of every dependency, so a header that forgets one of its own
# includes fails here instead of in whichever file happens to include it first.

set(th_header_sources "")
foreach(folder IN LISTS TH_PACKAGE_FOLDERS)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(header IN LISTS headers)
    set(source ${PROJECT_BINARY_DIR}/header_check/${header}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND th_header_sources ${source})
  endforeach()
endforeach()
th_require_sources(header_check "${th_header_sources}")

get_property(th_libraries GLOBAL PROPERTY TH_PACKAGE_LIBRARIES)
get_property(th_dependencies GLOBAL PROPERTY TH_DEPENDENCY_ORDER)
add_library(header_check OBJECT ${th_header_sources})
th_configure_target(header_check)
target_link_libraries(header_check PRIVATE ${th_libraries} ${th_dependencies})
