# Registers a test program's cases with ctest. Included by the program's ctest file each time
# ctest reads the tests, so the list always matches the program as built. Set before including:
#   LOCUS_PROGRAM   the test program
#   LOCUS_KIND      pure, render or play: the tests' prefix and label
#   LOCUS_PER_CASE  suites ("Suite") or single cases ("Suite.Case") that need a process of
#                   their own, or "*" for every case (tests/CMakeLists.txt says why for each)
#   LOCUS_UNDER_WM  suites whose processes run on an X server of their own with a window manager
#                   (tests/scripts/with_window_manager.sh)
#   LOCUS_TIMEOUT, LOCUS_WORKDIR
# Each suite becomes one test, KIND.Suite, that runs its cases in one process
# (--gtest_filter=Suite.*), since starting a process, and a window, costs more than most cases.
# A suite named in LOCUS_PER_CASE runs each case in a process of its own, KIND.Suite.Case; a
# case named there runs alone as KIND.Suite.Case and the rest of its suite together. Every case
# runs either way, and a case that skips itself or a filter that selects none fails its test.
function(locus_add_gtest_suites)
  cmake_policy(VERSION 3.25)
  execute_process(COMMAND "${LOCUS_PROGRAM}" --gtest_list_tests RESULT_VARIABLE status
                  OUTPUT_VARIABLE listing ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 0)
    # A test that always fails and shows the listing's failure, so that no case goes missing
    # unseen.
    add_test("${LOCUS_KIND}.listing" "${LOCUS_PROGRAM}" --gtest_list_tests)
    set_tests_properties("${LOCUS_KIND}.listing" PROPERTIES PASS_REGULAR_EXPRESSION "^listing failed$")
    return()
  endif()

  # The listing: "Suite." lines, each followed by "  Case" lines; a parameterised suite's lines
  # carry a "  # GetParam() = ..." comment after the name.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " +#.*$" "" line "${line}")
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(cases_of_${suite} "")
    elseif(line MATCHES "^  ([^ ]+)$")
      list(APPEND cases_of_${suite} "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  set(fail_pattern "\\[  SKIPPED \\]|Running 0 tests from")
  set(groups "")
  foreach(suite IN LISTS suites)
    # LOCUS_PER_CASE names a suite without a parameterised suite's instance prefix.
    string(REGEX REPLACE "^.*/" "" bare "${suite}")
    set(filters "")
    set(alone "")
    foreach(case IN LISTS cases_of_${suite})
      string(REGEX REPLACE "/.*$" "" bare_case "${case}")
      if("*" IN_LIST LOCUS_PER_CASE OR bare IN_LIST LOCUS_PER_CASE OR "${bare}.${bare_case}" IN_LIST LOCUS_PER_CASE)
        list(APPEND filters "${suite}.${case}")
        list(APPEND alone "${suite}.${case}")
      endif()
    endforeach()
    list(LENGTH alone alone_count)
    list(LENGTH cases_of_${suite} case_count)
    if(alone_count LESS case_count AND LOCUS_GROUP AND NOT alone)
      # Grouped by the suite name's first word (Chapter1, Hub, Kit...), which names the part.
      string(REGEX MATCH "^[A-Z][a-z]*[0-9]*" group "${bare}")
      list(APPEND groups "${group}")
      list(APPEND group_${group} "${suite}.*")
    elseif(alone_count LESS case_count)
      set(rest "${suite}.*")
      if(alone)
        string(JOIN ":" excluded ${alone})
        string(APPEND rest ":-${excluded}")
      endif()
      list(APPEND filters "${rest}")
    endif()
    set(command "${LOCUS_PROGRAM}")
    if(bare IN_LIST LOCUS_UNDER_WM)
      set(command "${LOCUS_WM_WRAPPER}" "${LOCUS_PROGRAM}")
    endif()
    foreach(filter IN LISTS filters)
      string(REGEX REPLACE "\\.\\*(:-.*)?$" "" name "${LOCUS_KIND}.${filter}")
      add_test("${name}" ${command} "--gtest_filter=${filter}")
      set_tests_properties("${name}" PROPERTIES LABELS ${LOCUS_KIND} TIMEOUT ${LOCUS_TIMEOUT}
                           WORKING_DIRECTORY "${LOCUS_WORKDIR}" FAIL_REGULAR_EXPRESSION "${fail_pattern}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES groups)
  foreach(group IN LISTS groups)
    string(JOIN ":" filter ${group_${group}})
    add_test("${LOCUS_KIND}.${group}" "${LOCUS_PROGRAM}" "--gtest_filter=${filter}")
    set_tests_properties("${LOCUS_KIND}.${group}" PROPERTIES LABELS ${LOCUS_KIND} TIMEOUT ${LOCUS_TIMEOUT}
                         WORKING_DIRECTORY "${LOCUS_WORKDIR}" FAIL_REGULAR_EXPRESSION "${fail_pattern}")
  endforeach()
endfunction()
locus_add_gtest_suites()
