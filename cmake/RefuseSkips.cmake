# A test that skips checks nothing, and CTest would count it as passed or merely "Skipped".
# Here a skip fails the test unless tests/allowed_skips.cmake lists it with a reason.
#   Qt Test prints "SKIP   : Class::function()", Python's unittest "OK (skipped=N)": those words
#   in a test's output fail it. GoogleTest programs fail a skipped test themselves
#   (tests/support/gtest_main.cpp) unless KERFWISE_SKIP_ALLOWED gives the reason.
# Every directory that adds tests ends with kerfwise_refuse_skips(); the configuration stops if
# one does not.
include(${CMAKE_SOURCE_DIR}/tests/allowed_skips.cmake)

set(KERFWISE_SKIP_WORDS "SKIP   : [A-Za-z_][A-Za-z_0-9]*::" "skipped=[1-9]")

# The reason a test may skip, or empty.
function(kerfwise_skip_reason test out)
    set(reason "")
    set(entries ${KERFWISE_ALLOWED_SKIPS})
    list(LENGTH entries count)
    math(EXPR odd "${count} % 2")
    if(odd)
        message(FATAL_ERROR "tests/allowed_skips.cmake: each test needs its reason")
    endif()
    while(entries)
        list(POP_FRONT entries name why)
        if(name STREQUAL test)
            set(reason "${why}")
        endif()
    endwhile()
    set(${out} "${reason}" PARENT_SCOPE)
endfunction()

# For the tests of the current directory, added so far, and those GoogleTest finds in its
# programs when ctest runs.
function(kerfwise_refuse_skips)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        kerfwise_skip_reason("${test}" reason)
        if(reason STREQUAL "")
            set_property(TEST ${test} APPEND PROPERTY FAIL_REGULAR_EXPRESSION ${KERFWISE_SKIP_WORDS})
        else()
            set_property(TEST ${test} APPEND PROPERTY SKIP_REGULAR_EXPRESSION ${KERFWISE_SKIP_WORDS})
        endif()
    endforeach()
    # GoogleTest's tests exist only once its programs are built: they learn their reason, if
    # any, when ctest reads the list of tests.
    set(allowed "")
    set(entries ${KERFWISE_ALLOWED_SKIPS})
    while(entries)
        list(POP_FRONT entries name why)
        string(APPEND allowed "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT "
               "[==[KERFWISE_SKIP_ALLOWED=${why}]==])\n")
    endwhile()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/allowed_skips.cmake)
    file(WRITE ${script} "${allowed}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
    set_property(DIRECTORY PROPERTY KERFWISE_SKIPS_REFUSED TRUE)
endfunction()

# Every directory of the tree that adds tests has refused their skips.
function(kerfwise_check_skips_refused directory)
    get_property(tests DIRECTORY ${directory} PROPERTY TESTS)
    get_property(refused DIRECTORY ${directory} PROPERTY KERFWISE_SKIPS_REFUSED)
    if(tests AND NOT refused)
        message(FATAL_ERROR "${directory} adds tests: end its CMakeLists.txt with "
                            "kerfwise_refuse_skips(), so that none of them skips silently")
    endif()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        kerfwise_check_skips_refused(${subdirectory})
    endforeach()
endfunction()
