# Helpers that give every target of ours the same language level, warnings and include root, and that keep
# the list of libraries the installed package exports.

set(TH_WARNINGS -Wall -Wextra -Wpedantic -Werror)
set(TH_INSTALL_INCLUDEDIR include/tarnhollow)

function(th_configure_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE ${TH_WARNINGS})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>
    $<INSTALL_INTERFACE:${TH_INSTALL_INCLUDEDIR}>)
endfunction()

# Fails the configure step when a source list came out empty, naming the target and where to look.
function(th_require_sources name sources)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no sources (looked in ${CMAKE_CURRENT_SOURCE_DIR}); "
      "name them with SOURCES or add the .cpp files")
  endif()
endfunction()

# Whether the calling folder lies in one of the folders that make up the installed package.
function(th_in_package_folder out)
  set(result FALSE)
  foreach(folder IN LISTS TH_PACKAGE_FOLDERS)
    set(root ${PROJECT_SOURCE_DIR}/${folder})
    cmake_path(IS_PREFIX root ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE inside)
    if(inside)
      set(result TRUE)
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# th_add_library(name [SOURCES files...] [LIBS targets...])
# Without SOURCES, takes every .cpp of the calling folder. A library made in one of TH_PACKAGE_FOLDERS joins
# the installed package (cmake/Package.cmake exports every library listed in TH_PACKAGE_LIBRARIES).
function(th_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES AND NOT "SOURCES" IN_LIST ARG_KEYWORDS_MISSING_VALUES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  th_require_sources(${name} "${ARG_SOURCES}")
  add_library(${name} STATIC ${ARG_SOURCES})
  th_configure_target(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  th_in_package_folder(packaged)
  if(packaged)
    set_property(GLOBAL APPEND PROPERTY TH_PACKAGE_LIBRARIES ${name})
  endif()
endfunction()

# th_add_bundle(name LIBS targets...): one name for a group of libraries that link each other, packaged
# with them.
function(th_add_bundle name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  th_in_package_folder(packaged)
  if(packaged)
    set_property(GLOBAL APPEND PROPERTY TH_PACKAGE_LIBRARIES ${name})
  endif()
endfunction()

# th_add_executable(name SOURCES files... [LIBS targets...])
function(th_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  th_require_sources(${name} "${ARG_SOURCES}")
  add_executable(${name} ${ARG_SOURCES})
  th_configure_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(engine_window_runner IN_LIST ARG_LIBS)
    # The module a windowed run loads, and the list of symbols the link pulls in for it.
    add_dependencies(${name} engine_window_needs)
  endif()
endfunction()

# th_add_benchmark(name SOURCES files... [LIBS targets...]): a Google Benchmark program. With tests on it
# also runs once as a CTest entry, each benchmark for a moment, so that a benchmark that no longer runs is
# noticed; its figures are not checked.
function(th_add_benchmark name)
  th_add_executable(${name} ${ARGN})
  if(TH_BUILD_TESTS)
    add_test(NAME ${name}_runs COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(${name}_runs PROPERTIES TIMEOUT 600)
  endif()
endfunction()

# th_add_test(name [SOURCES files...] [LIBS targets...]): a GoogleTest program, one CTest entry per test.
# Without SOURCES, takes every .cpp of the calling folder.
function(th_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES AND NOT "SOURCES" IN_LIST ARG_KEYWORDS_MISSING_VALUES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  th_require_sources(${name} "${ARG_SOURCES}")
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

# Adds dir when it has a CMakeLists.txt, otherwise each direct subfolder of dir that has one, in name order.
# A missing folder, or one where no subfolder has a CMakeLists.txt, stops the configure step.
function(th_add_subdirectories dir)
  set(path ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(NOT IS_DIRECTORY ${path})
    message(FATAL_ERROR "th_add_subdirectories: there is no folder ${path}")
  endif()
  if(EXISTS ${path}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${path}/*)
  list(SORT children)
  set(added FALSE)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
      set(added TRUE)
    endif()
  endforeach()
  if(NOT added)
    message(FATAL_ERROR "th_add_subdirectories: ${path} has no CMakeLists.txt and no subfolder with one")
  endif()
endfunction()

# th_add_window_test(name PROGRAM target [ENVIRONMENT vars...]): a test program that opens windows, run as one
# CTest entry inside xvfb-run (GoogleTest's discovery would run it without a display). xvfb-run -a picks its
# display number by looking for a free one, so two starting at once can take the same number and one loses
# its server mid-run: the window tests take turns through one resource lock.
function(th_add_window_test name)
  cmake_parse_arguments(ARG "" "PROGRAM" "ENVIRONMENT" ${ARGN})
  find_program(TH_XVFB_RUN xvfb-run REQUIRED)
  add_test(NAME ${name} COMMAND ${TH_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${ARG_PROGRAM}>)
  set(env "SDL_VIDEODRIVER=x11" ${ARG_ENVIRONMENT})
  if(TH_SANITIZE)
    # Preloading Mesa's driver keeps LeakSanitizer from reporting the driver's unload as leaks; the preload
    # then comes before the ASan runtime, which ASan must be told to accept.
    list(APPEND env
      "LD_PRELOAD=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"
      "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:verify_asan_link_order=0"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600 RESOURCE_LOCK xvfb)
endfunction()
