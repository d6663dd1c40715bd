# Configures tests/cmake/buildsettings with each build type and signing key
# below and checks which ones the build settings refuse, and with what text.
#   cmake -DQM_SOURCE_DIR=<sources> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator> -P tst_buildsettings.cmake
cmake_minimum_required(VERSION 3.21)

# The development key, as the build settings name it.
file(STRINGS "${QM_SOURCE_DIR}/cmake/BuildSettings.cmake" line REGEX "^set\\(QM_DEV_UPDATE_KEY ")
string(REGEX MATCH "[0-9a-fA-F]+\"\\)$" dev "${line}")
string(REGEX REPLACE "\"\\)$" "" dev "${dev}")
if(NOT dev MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "the development key is not in cmake/BuildSettings.cmake")
endif()
string(TOUPPER "${dev}" devUpper)
set(maker "1f0c9a7e5b3d2c4a6e8f0b1d3c5a7e9f2b4d6c8a0e1f3b5d7c9a2e4f6b8d0c1a")

# name | build type | key ("-": the default) | refused
set(cases
  "release, default key|Release|-|1"
  "release in lower case|release|-|1"
  "release, development key in capitals|Release|${devUpper}|1"
  "smallest release|MinSizeRel|-|1"
  "release, maker's key|Release|${maker}|0"
  "debug, default key|Debug|-|0"
  "relwithdebinfo, default key|RelWithDebInfo|-|0"
  "no build type, default key||-|0")

set(failures 0)
set(i 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 type)
  list(GET fields 2 key)
  list(GET fields 3 refused)
  math(EXPR i "${i} + 1")
  set(dir "${WORK_DIR}/case${i}")
  file(REMOVE_RECURSE "${dir}")
  set(args -S "${QM_SOURCE_DIR}/tests/cmake/buildsettings" -B "${dir}" -G "${GENERATOR}"
           "-DQM_SOURCE_DIR=${QM_SOURCE_DIR}" "-DCMAKE_BUILD_TYPE=${type}")
  if(NOT key STREQUAL "-")
    list(APPEND args "-DQM_UPDATE_PUBLIC_KEY=${key}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(refused)
    if(rc EQUAL 0)
      message(SEND_ERROR "${name}: configured, but must be refused")
      math(EXPR failures "${failures} + 1")
    elseif(NOT err MATCHES "needs the maker's signing key: set QM_UPDATE_PUBLIC_KEY")
      message(SEND_ERROR "${name}: refused without naming QM_UPDATE_PUBLIC_KEY:\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: refused, but must configure:\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
  file(REMOVE_RECURSE "${dir}")
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the build settings failed")
endif()
