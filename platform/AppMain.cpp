// Sorbelin - the program's entry routine.
#include "AppMain.h"

#include "QtText.h"
#include "Resources.h"
#include "WinApp.h"

#include <QApplication>
#include <QFileInfo>

HICON CWinApp::LoadIcon(int nID) const
{
    return AfxFindIcon(nID);
}

int AfxWinMain(CWinApp& application, int argc, char** argv)
{
    // The QApplication must exist before any widget is made and lives until the event loop ends.
    QApplication qapp(argc, argv);
    CWinApp* app = &application;
    // For example "editor.exe" gives "editor", which is used as the application name.
    const QString exe = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName() : QString();
    app->m_pszAppName = FromQString(exe);
    QApplication::setApplicationName(exe);
    const QStringList args = QApplication::arguments();
    // Index 0 is the program itself and is skipped.
    for (qsizetype i = 1; i < args.size(); ++i)
        app->m_arguments.push_back(FromQString(args[i]));
    // When InitInstance fails, the program returns 0 without running the event loop.
    if (!app->InitInstance())
        return 0;
    return QApplication::exec();
}
