// Sorbelin - windows, controls and dialogs.
//
// The control classes are thin handles: a dialog creates its controls from
// its template, and DoDataExchange binds member objects to them by id.
#pragma once

#include "CString.h"
#include "Handles.h"
#include "MessageMap.h"
#include "WinApp.h"

#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <stdexcept>

class CDialog;

using INT_PTR = long long;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDC_STATIC = -1;
constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;

// ---------------------------------------------------------------- exceptions

// Base of the exceptions the window layer reports in its standard error box.
class CException : public std::exception
{
public:
    virtual CString GetErrorMessage() const = 0;
    const char* what() const noexcept override { return "CException"; }
};

class CFileException : public CException
{
public:
    CFileException(CString fileName, CString reason)
        : m_strFileName(std::move(fileName))
        , m_strReason(std::move(reason))
    {
    }
    CString GetErrorMessage() const override;

    CString m_strFileName;
    CString m_strReason;
};

// ---------------------------------------------------------------- windows

// Flags of a menu entry.
enum : UINT
{
    MF_STRING = 0x0000,
    MF_SEPARATOR = 0x0800,
};

class CMenu
{
public:
    explicit CMenu(HMENU hMenu = nullptr)
        : m_hMenu(hMenu)
    {
    }
    // Appends an entry: a separator, or a text with its command id.
    BOOL AppendMenu(UINT nFlags, unsigned long long nIDNewItem = 0, const char* lpszNewItem = nullptr);

    HMENU m_hMenu;
};

class CWnd : public CCmdTarget
{
public:
    HWND GetSafeHwnd() const { return m_hWnd; }
    int GetDlgCtrlID() const { return m_nID; }

    void SetWindowText(const char* text);
    CString GetWindowText() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    void SetIcon(HICON hIcon, BOOL bBigIcon);
    // The window menu (system menu) as it stands, or reset to the system's
    // own with bRevert; nullptr where the window has none.
    CMenu* GetSystemMenu(BOOL bRevert);

    // A message box owned by this window: the text, OK only, no icon, and
    // the application's name as caption.
    void MessageBox(const char* text) const;

    // Binds this handle to a control created by a dialog.
    void Attach(HWND hWnd, int nID);

protected:
    HWND m_hWnd = nullptr;
    int m_nID = 0;
    CMenu m_systemMenu;
};

// Shows the busy cursor over the program's windows for its lifetime, as a
// long load, save or preview runs.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

class CEdit : public CWnd
{
public:
    void SetLimitText(int nMax);
    int GetLimitText() const;
};

class CButton : public CWnd
{
};

class CListBox : public CWnd
{
public:
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    void GetText(int nIndex, CString& rString) const;
    int AddString(const char* text);
    int DeleteString(int nIndex);
    void ResetContent();
};

class CComboBox : public CWnd
{
public:
    int AddString(const char* text);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    CString GetLBText(int nIndex) const;
};

// ---------------------------------------------------------------- dialogs

enum ControlKind
{
    CK_EDIT,
    CK_LABEL,
    CK_BUTTON,
    CK_DEFBUTTON,
    CK_GROUPBOX,
    CK_LISTBOX,
    CK_COMBOBOX,
};

// Styles of a template control.
enum : unsigned
{
    WS_TABSTOP = 0x0001,
    WS_DISABLED = 0x0002,
    WS_BORDER = 0x0004,
    WS_VSCROLL = 0x0008,
    WS_GROUP = 0x0010,
    ES_CENTER = 0x0020,
    ES_AUTOHSCROLL = 0x0040,
    ES_NUMBER = 0x0080,
    ES_READONLY = 0x0100,
    SS_LEFT = 0x0200,
    SS_CENTER = 0x0400,
    CBS_DROPDOWN = 0x0800,
    CBS_SORT = 0x1000,
    LBS_NOTIFY = 0x2000,
    LBS_NOINTEGRALHEIGHT = 0x4000,
    BS_VCENTER = 0x8000,
};

struct DialogItem
{
    ControlKind kind;
    int id;
    const char* text;
    int x, y, cx, cy; // dialog units
    unsigned style;
    const char* accessibleName; // for screen readers; nullptr: none
};

struct DialogTemplate
{
    int id;
    const char* caption;
    int cx, cy; // dialog units
    const char* fontFace;
    int pointSize;
    const DialogItem* items;
    int count;
};

class CDataExchange
{
public:
    CDataExchange(CDialog* dlg, BOOL bSaveAndValidate)
        : m_pDlgWnd(dlg)
        , m_bSaveAndValidate(bSaveAndValidate)
    {
    }
    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class DialogWindow;

class CDialog : public CWnd
{
public:
    explicit CDialog(int nIDTemplate, CWnd* pParent = nullptr);
    ~CDialog() override;

    // Creates the window and runs it modally; the result of EndDialog.
    virtual INT_PTR DoModal();
    // Creates the window without running it, and shows it: for tests and
    // embedding. The dialog ends through EndDialog as usual.
    BOOL Create();
    void EndDialog(int nResult);
    bool IsEnded() const { return m_bEnded; }
    int Result() const { return m_nResult; }

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    HWND GetDlgItem(int nID) const;

    // Runs the handler the event table lists for (nCode, nID). Exceptions
    // of the window layer end in the standard error box.
    void Notify(UINT nCode, int nID);

    virtual BOOL OnInitDialog();
    // Files dropped onto the window, once DragAcceptFiles(TRUE) was called.
    virtual void OnDropFiles(const std::vector<CString>&) {}
    void DragAcceptFiles(BOOL bAccept = TRUE);
    // Runs fn once the window is shown and the event loop runs.
    void RunWhenShown(std::function<void()> fn);
    virtual void OnCancel();
    virtual void OnOK() {}

#ifdef _WIN32
    // Messages to the window itself. Each runs the window's default
    // processing unless an override does otherwise.
    virtual void OnSysCommand(UINT nID, INT_PTR lParam);
    virtual void OnPaint();
    // The picture shown while the minimised window is dragged.
    virtual HICON OnQueryDragIcon();
    // Runs the default processing of the message being handled.
    void Default() { m_bDefault = true; }
#endif

protected:
    virtual void DoDataExchange(CDataExchange*) {}

private:
    friend class DialogWindow;
    bool CreateWindowFromTemplate();

    int m_nIDTemplate;
    std::unique_ptr<DialogWindow> m_window;
    std::map<int, HWND> m_controls;
    HWND m_pFirstFocus = nullptr;
    std::vector<std::function<void()>> m_whenShown;
    bool m_bEnded = false;
    int m_nResult = 0;
#ifdef _WIN32
    bool m_bDefault = false;
#endif
};
