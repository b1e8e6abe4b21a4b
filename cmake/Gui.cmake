# The editor: the window layer on Qt 6 Widgets, the application, the main
# dialog and the dialog-facing parts of the schedule and the checks.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
set(CMAKE_AUTORCC ON)

add_library(sorbelin_gui STATIC
    platform/AppMain.cpp
    platform/File.cpp
    platform/FileDialog.cpp
    platform/Prompt.cpp
    platform/Widgets.cpp
    platform/Wnd.cpp
    res/Resources.cpp
    res/resources.qrc
    app/VelmoraApp.cpp
    dialog/VelmoraDlg.cpp
    dialog/GeneralSection.cpp
    dialog/RouteList.cpp
    dialog/StartTimeList.cpp
    dialog/FileCommands.cpp
    schedule/AppDocument.cpp
    schedule/LoadScheduleFile.cpp
    checks/ValidateSchedule.cpp
    checks/TotalTimeDialog.cpp
)
target_link_libraries(sorbelin_gui PUBLIC sorbelin_core Qt6::Widgets)
target_compile_definitions(sorbelin_gui PUBLIC SORBELIN_VERSION="${PROJECT_VERSION}")

add_executable(sorbelin app/main.cpp)
target_link_libraries(sorbelin PRIVATE sorbelin_gui)
