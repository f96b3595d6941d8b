# Every dependency comes from Debian's packages (scripts/setup); nothing is downloaded.
#
# The libraries' dependencies are found through th_find_package and th_pkg_module, which also record, for
# each imported target, the call that finds it again; the installed package's config replays the calls for
# the targets its libraries link (cmake/Package.cmake).

macro(th_record_dependency target call)
  string(MAKE_C_IDENTIFIER "${target}" th_dependency_key)
  set_property(GLOBAL PROPERTY TH_DEPENDENCY_${th_dependency_key} "${call}")
  set_property(GLOBAL APPEND PROPERTY TH_DEPENDENCY_ORDER ${target})
endmacro()

# th_find_package(<imported target>[,<imported target>...] <package> [find_package arguments...])
macro(th_find_package targets package)
  find_package(${package} ${ARGN} REQUIRED)
  string(JOIN " " th_dependency_args ${package} ${ARGN})
  string(REPLACE "," ";" th_dependency_targets "${targets}")
  foreach(th_dependency_target IN LISTS th_dependency_targets)
    th_record_dependency(${th_dependency_target} "find_dependency(${th_dependency_args})")
  endforeach()
endmacro()

# th_pkg_module(<prefix> <pkg-config module>): the imported target PkgConfig::<prefix>.
macro(th_pkg_module prefix module)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${module})
  th_record_dependency(PkgConfig::${prefix}
    "if(NOT TARGET PkgConfig::${prefix})\n  pkg_check_modules(${prefix} REQUIRED QUIET IMPORTED_TARGET ${module})\nendif()")
endmacro()

find_package(PkgConfig REQUIRED)
th_find_package(Threads::Threads Threads)
th_find_package(nlohmann_json::nlohmann_json nlohmann_json 3.11)
th_find_package(fmt::fmt fmt 9)
th_find_package(CURL::libcurl CURL)
th_find_package(OpenSSL::SSL,OpenSSL::Crypto OpenSSL 3)
th_find_package(SQLite::SQLite3 SQLite3)
th_find_package(SDL2::SDL2 SDL2 CONFIG)
th_find_package(OpenGL::GL OpenGL)
# Bullet's own CMake config is broken on Debian: pkg-config only, single precision.
th_pkg_module(BULLET bullet)
th_pkg_module(IMGUI imgui)
th_pkg_module(STB stb)
th_pkg_module(HTTPLIB cpp-httplib)
th_pkg_module(UUID uuid)
th_pkg_module(ICU icu-uc)
# OpenAL's headers only: engine/audio loads the library when sound is turned on.
find_file(TH_OPENAL_HEADER AL/alext.h REQUIRED)
if(TH_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TH_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
