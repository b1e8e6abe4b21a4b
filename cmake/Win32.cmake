# The window layer on the Win32 API: the system's own controls, message
# boxes and common file dialogs. Statically linked: no DLLs to ship.
enable_language(RC)

add_library(sorbelin_gui STATIC
    ${SORBELIN_EDITOR_SOURCES}
    dialog/WindowFrame.cpp
    platform/win32/AppMain.cpp
    platform/win32/File.cpp
    platform/win32/Prompt.cpp
    platform/win32/Wnd.cpp
)
target_link_libraries(sorbelin_gui PUBLIC sorbelin_core user32 gdi32 comdlg32 shell32 ole32 oleacc uuid kernel32)
target_compile_definitions(sorbelin_gui PUBLIC SORBELIN_VERSION="${PROJECT_VERSION}" UNICODE _UNICODE)

# A windowed program (no console of its own) whose arguments arrive as
# UTF-16 (wmain).
add_executable(sorbelin WIN32 app/main.cpp res/sorbelin.rc)
target_link_libraries(sorbelin PRIVATE sorbelin_gui)
target_link_options(sorbelin PRIVATE -municode)
