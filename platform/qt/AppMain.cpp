// Sorbelin - the program's entry routine.
#include "platform/AppMain.h"

#include "platform/Memory.h"
#include "platform/qt/QtText.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

HICON CWinApp::LoadIcon(int nID) const
{
    return AfxFindIcon(nID);
}

int AfxWinMain(CWinApp& application, int argc, char** argv)
{
    ConfigureMemory();
    QApplication qapp(argc, argv);
    // The program keeps no settings. Qt's file dialog remembers the last
    // folder in a settings file of its own; that file goes to a folder that
    // is removed when the program ends.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
#ifdef SORBELIN_VERSION
    QApplication::setApplicationVersion(QStringLiteral(SORBELIN_VERSION));
#endif
    CWinApp* app = &application;
    const QString exe = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName() : QString();
    app->m_pszAppName = FromQString(exe);
    QApplication::setApplicationName(exe);
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i)
        app->m_arguments.push_back(FromQString(args[i]));
    if (!app->InitInstance())
        return 0;
    return QApplication::exec();
}
