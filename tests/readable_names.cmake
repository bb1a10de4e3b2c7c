# SPDX-License-Identifier: MIT
# Fails when a test of the build folder BUILD is named by GoogleTest's print of its parameter
# ("36-byte object <10-03 00-00 ...>", or the "# GetParam() = ..." CTest would append): such a
# case can be picked neither by ctest -R nor by --gtest_filter by what it checks. A parameterised
# suite names its cases with a generator (INSTANTIATE_TEST_SUITE_P's fourth argument) and its
# program is discovered with NO_PRETTY_VALUES.
# Usage: cmake -DCTEST=... -DBUILD=... -P readable_names.cmake
execute_process(COMMAND ${CTEST} --test-dir ${BUILD} --show-only=json-v1
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests of ${BUILD}")
endif()
string(JSON count LENGTH "${listing}" tests)
set(unreadable "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name GET "${listing}" tests ${i} name)
    if(name MATCHES "byte object|GetParam\\(\\)|/[0-9]+$")
        list(APPEND unreadable "${name}")
    endif()
endforeach()
list(LENGTH unreadable bad)
if(bad GREATER 0)
    list(JOIN unreadable "\n  " names)
    message(FATAL_ERROR "${bad} of ${count} tests are named by their parameter's bytes or index:\n  ${names}")
endif()
message(STATUS "all ${count} tests have readable names")
