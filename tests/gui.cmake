find_package(Qt6 REQUIRED COMPONENTS Test)

add_executable(gui_tests
    gui/main.cpp
    gui/platform_test.cpp
    gui/dialog_test.cpp
    gui/lists_test.cpp
    gui/file_test.cpp
    gui/scenario_test.cpp
    scenarios/Scenarios.cpp
)
target_link_libraries(gui_tests PRIVATE sorbelin_gui Qt6::Test GTest::gtest)
target_include_directories(gui_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(gui_tests PRIVATE SORBELIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    SORBELIN_SCENARIO_REFERENCE="${CMAKE_CURRENT_SOURCE_DIR}/scenarios/reference.trace"
    SORBELIN_SCENARIO_OUT="${CMAKE_CURRENT_BINARY_DIR}/scenarios-qt.trace")
add_test(NAME gui_tests COMMAND gui_tests)
set_tests_properties(gui_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

add_test(NAME real_window COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/real_window_test.sh $<TARGET_FILE:sorbelin>)
add_test(NAME real_window_open_file
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/real_window_test.sh $<TARGET_FILE:sorbelin> /nonexistent/line.sch)

add_executable(checker_tests tools/checker_test.cpp tools/timetable_test.cpp)
target_link_libraries(checker_tests PRIVATE sorbelin_tools Qt6::Core GTest::gtest_main)
target_compile_definitions(checker_tests PRIVATE SORBELIN_CHECK="$<TARGET_FILE:sorbelin-check>"
                                                 SORBELIN_EDITOR="$<TARGET_FILE:sorbelin>"
                                                 SORBELIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
add_test(NAME checker_tests COMMAND checker_tests)
