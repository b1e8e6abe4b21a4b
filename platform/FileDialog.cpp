// Sorbelin - the common file dialog.
#include "FileDialog.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd)
{
    // Any nonzero BOOL asks for an open dialog; zero asks for a save dialog.
    m_request.bOpen = bOpenFileDialog != FALSE;
    m_request.defExt = lpszDefExt;
    m_request.fileName = lpszFileName;
    m_request.flags = dwFlags;
    m_request.filter = lpszFilter;
}

INT_PTR CFileDialog::DoModal()
{
    // Without a parent the application's main window owns the dialog.
    CWnd* owner = m_pParentWnd;
    // AfxGetApp is null before the application object exists. In that case, or when no main window
    // is set, the dialog has no owner.
    if (!owner && AfxGetApp())
        owner = AfxGetApp()->m_pMainWnd;
    // The prompt in use gives true or false, which becomes IDOK or IDCANCEL. GetFolderPath and
    // GetFileName read what the prompt stored in m_result.
    return AfxGetPrompt().RunFileDialog(owner ? owner->GetSafeHwnd() : nullptr, m_request, m_result) ? IDOK
                                                                                                       : IDCANCEL;
}

const char* CFileDialog::PathSeparator()
{
#ifdef _WIN32
    return "\\";
#else
    return "/";
#endif
}
