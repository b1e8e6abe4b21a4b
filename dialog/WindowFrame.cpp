// Sorbelin - the main dialog's window frame on Windows: the window menu
// and the picture of the minimised window.
#include "VelmoraDlg.h"

#include "platform/win32/WinApi.h"

// Every command of the window menu, the added About entry included, takes
// the window's default course: the program has no About box.
void CVelmoraDlg::OnSysCommand(UINT nID, INT_PTR lParam)
{
    CDialog::OnSysCommand(nID, lParam);
}

// A minimised window shows the icon, centred in its client area.
void CVelmoraDlg::OnPaint()
{
    if (!::IsIconic(m_hWnd))
    {
        CDialog::OnPaint();
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    ::SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    RECT rect;
    ::GetClientRect(m_hWnd, &rect);
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
    ::DrawIcon(dc, x, y, m_hIcon);
    ::EndPaint(m_hWnd, &ps);
}

HICON CVelmoraDlg::OnQueryDragIcon()
{
    return m_hIcon;
}
