// Sorbelin - the parts of windows and dialogs that every backend shares.
#include "Wnd.h"

#include "Prompt.h"

#include <new>

CString CFileException::GetErrorMessage() const
{
    // For example, "a.txt" with the reason "Disk full" reads: Could not save "a.txt":, a line
    // break, then Disk full.
    return "Could not save \"" + m_strFileName + "\":\n" + m_strReason;
}

void CWnd::Attach(HWND hWnd, int nID)
{
    m_hWnd = hWnd;
    m_nID = nID;
}

void CWnd::MessageBox(const char* text) const
{
    const CWinApp* app = AfxGetApp();
    // Before the application object exists the caption is empty.
    AfxGetPrompt().ShowMessage(m_hWnd, app ? app->m_pszAppName : CString(), text);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The dialog's controls must already exist. An id with no control binds a null handle.
    rControl.Attach(pDX->m_pDlgWnd->GetDlgItem(nIDC), nIDC);
}

HWND CDialog::GetDlgItem(int nID) const
{
    const auto it = m_controls.find(nID);
    return it == m_controls.end() ? nullptr : it->second;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // All the work is done by DoDataExchange; UpdateData returns TRUE in every case.
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    // Binding the controls here means handlers find them attached; an override must call this base
    // version to get that.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnCancel()
{
    // IDCANCEL becomes the result that EndDialog records for the dialog.
    EndDialog(IDCANCEL);
}

void CDialog::Notify(UINT nCode, int nID)
{
    const CWinApp* app = AfxGetApp();
    const CString caption = app ? app->m_pszAppName : CString();
    try
    {
        // A notification with no handler is ignored. Exceptions of the window layer and
        // out-of-memory end in the error box; any other exception passes on to the caller.
        Dispatch(nCode, nID);
    }
    catch (const CException& e)
    {
        AfxGetPrompt().ShowError(m_hWnd, caption, e.GetErrorMessage());
    }
    catch (const std::bad_alloc&)
    {
        AfxGetPrompt().ShowError(m_hWnd, caption, "Out of memory.");
    }
}
