// Sorbelin - the application object and start-up.
#include "VelmoraApp.h"

#include "dialog/VelmoraDlg.h"
#include "platform/AppMain.h"

#include <filesystem>

CVelmoraApp theApp;

CVelmoraApp::CVelmoraApp() = default;

CVelmoraApp::~CVelmoraApp() = default;

BEGIN_MESSAGE_MAP(CVelmoraApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CVelmoraApp::InitInstance()
{
    INITCOMMONCONTROLSEX initCtrls;
    initCtrls.dwSize = sizeof(initCtrls);
    initCtrls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&initCtrls);

    CWinApp::InitInstance();

    AfxEnableControlContainer();

    SetRegistryKey("Vom lokalen Anwendungs-Assistenten generierte Anwendungen");

    CVelmoraDlg dlg;
    m_pMainWnd = &dlg;
    // A file named on the command line opens once the window is up.
    if (!m_arguments.empty())
    {
        const CString path(std::filesystem::absolute(m_arguments.front().str()).lexically_normal().string());
        dlg.RunWhenShown([&dlg, path] { dlg.OpenScheduleFile(path); });
    }
    const INT_PTR nResponse = dlg.DoModal();
    if (nResponse == IDOK || nResponse == IDCANCEL)
    {
        m_startTimes.clear();
        m_waypoints.clear();
    }
    m_pMainWnd = nullptr;

    // The dialog has ended: returning FALSE ends the program.
    return FALSE;
}
