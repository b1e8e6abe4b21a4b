# The Win32 backend, driven with real mouse and key input through the
# table of user scenarios (run under Wine by scripts/test-windows.sh).
add_executable(win32_scenarios win32/scenario_main.cpp scenarios/Scenarios.cpp)
target_include_directories(win32_scenarios PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(win32_scenarios PRIVATE sorbelin_gui)
target_link_options(win32_scenarios PRIVATE -municode)
