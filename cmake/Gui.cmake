# The editor: the window layer, the application, the main dialog and the
# dialog-facing parts of the schedule and the checks. Every backend of the
# window layer builds these; cmake/Qt.cmake and cmake/Win32.cmake add their
# own part.
set(SORBELIN_EDITOR_SOURCES
    platform/FileDialog.cpp
    platform/Prompt.cpp
    platform/Wnd.cpp
    res/Templates.cpp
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
