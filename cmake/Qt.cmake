# The window layer on Qt 6 Widgets.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
set(CMAKE_AUTORCC ON)

add_library(sorbelin_gui STATIC
    ${SORBELIN_EDITOR_SOURCES}
    platform/qt/AppMain.cpp
    platform/qt/File.cpp
    platform/qt/Prompt.cpp
    platform/qt/Widgets.cpp
    platform/qt/Wnd.cpp
    res/QtResources.cpp
    res/resources.qrc
)
target_link_libraries(sorbelin_gui PUBLIC sorbelin_core Qt6::Widgets)
target_compile_definitions(sorbelin_gui PUBLIC SORBELIN_VERSION="${PROJECT_VERSION}")

add_executable(sorbelin app/main.cpp)
target_link_libraries(sorbelin PRIVATE sorbelin_gui)
