# cmake --install: both programs, the desktop entry, the icons and the
# MIME type of schedule files.
include(GNUInstallDirs)
install(TARGETS sorbelin sorbelin-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES res/sorbelin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES res/sorbelin-schedule.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 32 48)
    install(FILES res/icons/sorbelin-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME sorbelin.png)
    install(FILES res/icons/sorbelin-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
            RENAME application-x-sorbelin-schedule.png)
endforeach()
