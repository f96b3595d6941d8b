# cmake -P script behind the package_consumer test: installs the build in BINARY_DIR into a fresh prefix
# under WORK_DIR, configures and builds the project in SOURCE_DIR against it (every program and link check),
# and runs its programs, each with a data directory of its own.

foreach(var BINARY_DIR SOURCE_DIR WORK_DIR BUILD_TYPE C_COMPILER CXX_COMPILER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunConsumer.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/build)
set(data ${WORK_DIR}/data)
# A stale prefix could hide a header or library the install no longer provides.
file(REMOVE_RECURSE ${prefix} ${data})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G Ninja
  -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DCMAKE_C_COMPILER=${C_COMPILER}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}
  -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} COMMAND_ERROR_IS_FATAL ANY)
foreach(program package_consumer event_kit_consumer)
  execute_process(COMMAND ${build}/${program} ${data}/${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
