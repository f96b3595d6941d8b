# Build settings: values chosen at configure time (-DTH_SETTING_<Name>=...) and compiled into
# a generated table that Engine::BuildSettings reads; a development run may override one with --set.
#
# Settings are declared in cmake/BuildSettingsList.cmake with th_build_setting(Name default "doc").

set(TH_BUILD_SETTING_ENTRIES "")

function(th_build_setting name default doc)
  set(TH_SETTING_${name} "${default}" CACHE STRING "${doc}")
  set(value "${TH_SETTING_${name}}")
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(TH_BUILD_SETTING_ENTRIES "${TH_BUILD_SETTING_ENTRIES}    {\"${name}\", \"${value}\"},\n" PARENT_SCOPE)
endfunction()

include(BuildSettingsList)

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettingsTable.h.in
  ${PROJECT_BINARY_DIR}/generated/engine/platform/BuildSettingsTable.h @ONLY)
