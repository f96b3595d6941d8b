# The installed package: every library listed in TH_PACKAGE_LIBRARIES, the headers of TH_PACKAGE_FOLDERS and
# a config that finds the libraries' dependencies again, so that a project outside this tree calls
# find_package(TarnHollow) and links TarnHollow::<library>. Included once every folder has been added.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

get_property(th_libraries GLOBAL PROPERTY TH_PACKAGE_LIBRARIES)
get_property(th_dependency_order GLOBAL PROPERTY TH_DEPENDENCY_ORDER)

# The imported targets the libraries link, private ones included: a static library's consumer links them too.
set(th_linked "")
foreach(lib IN LISTS th_libraries)
  get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
  if(links)
    string(REGEX MATCHALL "[A-Za-z0-9_]+::[A-Za-z0-9_]+" found "${links}")
    list(APPEND th_linked ${found})
  endif()
  if(TH_SANITIZE)
    # The package's objects call into the sanitizer runtimes, so its consumers link them.
    set_property(TARGET ${lib} APPEND PROPERTY INTERFACE_LINK_OPTIONS "$<INSTALL_INTERFACE:${TH_SANITIZE_FLAGS}>")
  endif()
endforeach()
list(REMOVE_DUPLICATES th_linked)
foreach(target IN LISTS th_linked)
  if(NOT target IN_LIST th_dependency_order)
    message(FATAL_ERROR "A packaged library links ${target}, which was not found through th_find_package or "
      "th_pkg_module (cmake/Dependencies.cmake), so the package could not find it for its consumers")
  endif()
endforeach()

set(TH_PACKAGE_DEPENDENCIES "")
if(th_linked MATCHES "PkgConfig::")
  string(APPEND TH_PACKAGE_DEPENDENCIES "find_dependency(PkgConfig)\n")
endif()
foreach(target IN LISTS th_dependency_order)
  if(target IN_LIST th_linked)
    string(MAKE_C_IDENTIFIER "${target}" key)
    get_property(call GLOBAL PROPERTY TH_DEPENDENCY_${key})
    # One package may provide several of the targets; it is found once.
    string(FIND "${TH_PACKAGE_DEPENDENCIES}" "${call}\n" seen)
    if(seen EQUAL -1)
      string(APPEND TH_PACKAGE_DEPENDENCIES "${call}\n")
    endif()
  endif()
endforeach()

set(th_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/TarnHollow)
install(TARGETS ${th_libraries} EXPORT TarnHollowTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT TarnHollowTargets NAMESPACE TarnHollow:: DESTINATION ${th_config_dir})
foreach(folder IN LISTS TH_PACKAGE_FOLDERS)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION ${TH_INSTALL_INCLUDEDIR}/${folder}
    FILES_MATCHING PATTERN "*.h")
endforeach()
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/ DESTINATION ${TH_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TarnHollowConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/TarnHollowConfig.cmake INSTALL_DESTINATION ${th_config_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/TarnHollowConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/TarnHollowConfig.cmake
  ${PROJECT_BINARY_DIR}/package/TarnHollowConfigVersion.cmake DESTINATION ${th_config_dir})
