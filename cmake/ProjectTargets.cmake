# Helpers that give every target of ours the same language level, warnings and include root.

set(TH_WARNINGS -Wall -Wextra -Wpedantic -Werror)

function(th_configure_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE ${TH_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
endfunction()

# th_add_library(name [SOURCES files...] [LIBS targets...])
# Without SOURCES, takes every .cpp of the calling folder.
function(th_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  th_configure_target(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# th_add_executable(name SOURCES files... [LIBS targets...])
function(th_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  th_configure_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# th_add_test(name [SOURCES files...] [LIBS targets...]): a GoogleTest program, one CTest entry per test.
# Without SOURCES, takes every .cpp of the calling folder.
function(th_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  th_configure_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  # The environment is set by a script of our own after discovery: passed through PROPERTIES, the list
  # splits at its semicolon and only the first variable would reach the tests.
  set(environment "TH_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "TH_BINARY_DIR=${PROJECT_BINARY_DIR}")
  set(environment_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment_script}
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${environment}]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_script})
endfunction()

# Adds every direct subfolder of dir that has a CMakeLists.txt, in name order.
function(th_add_subdirectories dir)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    return()
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
