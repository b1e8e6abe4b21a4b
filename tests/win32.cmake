# The Win32 backend, driven with real mouse and key input through the
# table of user scenarios (run under Wine by scripts/test-windows.sh).
# The resources (icon, strings) are linked in as into the editor.
add_executable(win32_scenarios win32/scenario_main.cpp scenarios/Scenarios.cpp ${PROJECT_SOURCE_DIR}/res/sorbelin.rc)
target_include_directories(win32_scenarios PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(win32_scenarios PRIVATE sorbelin_gui oleaut32)
target_link_options(win32_scenarios PRIVATE -municode)

# sorbelin-check and the editor's command line, run as programs from the
# project folder (as scripts/test-windows.sh does).
add_executable(checker_tests tools/checker_test.cpp tools/timetable_test.cpp)
target_link_libraries(checker_tests PRIVATE sorbelin_tools GTest::gtest_main)
target_compile_definitions(checker_tests PRIVATE SORBELIN_CHECK="build-win/tools/sorbelin-check.exe"
                                                 SORBELIN_EDITOR="build-win/sorbelin.exe"
                                                 SORBELIN_TEST_DATA="tests/data")
