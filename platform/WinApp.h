// Sorbelin - the application object's base.
//
// The one application object is a global, constructed during static
// initialisation before any Qt object exists, so this base needs nothing
// but the standard library. The window layer runs the program from its
// entry routine (AfxWinMain) by calling InitInstance.
#pragma once

#include "CString.h"
#include "Handles.h"
#include "MessageMap.h"

#include <vector>

class CWnd;

constexpr int ID_HELP = 57670;

class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;

    // Start-up: called once by the entry routine. FALSE ends the program.
    virtual BOOL InitInstance() { return TRUE; }

    // The application's name: the executable's file name without its
    // extension, set by the entry routine.
    CString m_pszAppName;
    // The application's main window while it exists.
    CWnd* m_pMainWnd = nullptr;
    // The command line's arguments after the program's name.
    std::vector<CString> m_arguments;
    // The registry key the application names. Nothing is ever stored.
    CString m_pszRegistryKey;

    void SetRegistryKey(const char* pszKey) { m_pszRegistryKey = pszKey; }
    void OnHelp() {}
    // The icon resource nID, or nullptr (defined by the window layer).
    HICON LoadIcon(int nID) const;

    DECLARE_MESSAGE_MAP()
};

// The one application object, or nullptr before it is constructed.
CWinApp* AfxGetApp();
