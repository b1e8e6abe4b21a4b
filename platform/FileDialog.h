// Sorbelin - the common file dialog.
#pragma once

#include "Prompt.h"
#include "Wnd.h"

class CFileDialog
{
public:
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    // IDOK when the user chose a file, IDCANCEL otherwise.
    INT_PTR DoModal();
    CString GetFolderPath() const { return m_result.folder; }
    CString GetFileName() const { return m_result.name; }

    // The platform's separator between a folder and a name.
    static const char* PathSeparator();

private:
    FileDialogRequest m_request;
    CWnd* m_pParentWnd;
    FileDialogResult m_result;
};
