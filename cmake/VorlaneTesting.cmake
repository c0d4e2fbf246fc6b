# vorlane_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One GoogleTest program per unit; every test case becomes its own CTest entry.
# Labels (any combination): "core" for the portable core (also run under the sanitizers), "threads" for tests
# where threads meet (also run under ThreadSanitizer), "e2e" for tests through the real program.
# Every test program shares one main (tests/support/TestMain.cpp): a skip needs a reason.
if(TARGET GTest::gtest)
  add_library(vorlane_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/../tests/support/TestMain.cpp)
  target_link_libraries(vorlane_test_main PUBLIC GTest::gtest)
endif()

function(vorlane_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest vorlane_test_main GTest::gmock)
  # Shared test helpers: #include "support/ProgramRun.h".
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    VORLANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VORLANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Test discovery cannot carry a list-valued property, so several labels become one joined
  # label ("core_threads"); ctest -L takes a regular expression, so -L core and -L threads
  # both still select it.
  string(REPLACE ";" "_" labels "${T_LABELS}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS "${labels}")
endfunction()
