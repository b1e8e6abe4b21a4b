// Sorbelin - windows, controls and dialogs on the Win32 API.
//
// The controls are the system's own LISTBOX, EDIT, COMBOBOX, BUTTON and
// STATIC windows, which already behave as the layer promises: an edit's
// text set by the program reports EN_CHANGE before the call returns, a
// selection made by the program reports nothing, and deleting the selected
// item of a list box leaves none selected.
#include "platform/Prompt.h"
#include "platform/Resources.h"
#include "platform/win32/TemplateWriter.h"

#include <objbase.h>
#include <oleacc.h>

#include <map>
#include <optional>
#include <vector>

namespace
{
// Private message a dialog posts to itself to run the functions queued by RunWhenShown. Values
// from WM_APP up are left to applications, so no system or control message shares this one.
constexpr UINT kRunWhenShown = WM_APP + 1;

// Names screen readers give the controls the template names: the system
// would take them from the label before each control, which the template's
// order does not put there.
void NameControls(HWND dialog, const DialogTemplate& tmpl)
{
    // The result is kept so that CoUninitialize runs only when this call succeeded (S_OK or
    // S_FALSE). A thread already in another apartment gets a failure here and is left as it was.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccPropServices* services = nullptr;
    // If the service cannot be created, nothing is named and each control keeps the name the
    // system derives for it.
    if (SUCCEEDED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                     reinterpret_cast<void**>(&services))))
    {
        for (int i = 0; i < tmpl.count; ++i)
        {
            const DialogItem& item = tmpl.items[i];
            // Labels all share the id IDC_STATIC, so GetDlgItem could not tell them apart; they
            // and items without a name are skipped. The name is set on the client object of the
            // control's own window.
            if (item.accessibleName && item.id != IDC_STATIC)
                services->SetHwndPropStr(::GetDlgItem(dialog, item.id), static_cast<DWORD>(OBJID_CLIENT),
                                         CHILDID_SELF, PROPID_ACC_NAME, Wide(item.accessibleName).c_str());
        }
        services->Release();
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
}
// Count of live CWaitCursor objects. Nested waits keep the wait cursor until the outermost one
// ends, and the dialog's WM_SETCURSOR handler forces the wait cursor while this is above zero.
int g_waitCursors = 0;

// Reads the length first, then into a buffer one larger for the terminator, then trims to the
// count actually copied (0 on failure). For "Bus": n = 3, a 4-character buffer, a 3-character
// result.
std::wstring TextOf(HWND hWnd)
{
    const int n = ::GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    const int got = ::GetWindowTextW(hWnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}
} // namespace

// ---------------------------------------------------------------- CWnd

void CWnd::SetWindowText(const char* text)
{
    // A null text is set as the empty string. A wrapper without a window does nothing.
    if (m_hWnd)
        ::SetWindowTextW(m_hWnd, Wide(text ? text : "").c_str());
}

CString CWnd::GetWindowText() const
{
    return m_hWnd ? Narrow(TextOf(m_hWnd)) : CString();
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return m_hWnd ? ::EnableWindow(m_hWnd, bEnable) : FALSE;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_hWnd && ::IsWindowEnabled(m_hWnd);
}

void CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    if (m_hWnd)
        ::SendMessageW(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    // Every call hands out the same member wrapper, so a pointer from an earlier call now holds
    // the latest menu handle.
    HMENU menu = m_hWnd ? ::GetSystemMenu(m_hWnd, bRevert) : nullptr;
    if (!menu)
        return nullptr;
    m_systemMenu.m_hMenu = menu;
    return &m_systemMenu;
}

BOOL CMenu::AppendMenu(UINT nFlags, unsigned long long nIDNewItem, const char* lpszNewItem)
{
    if (!m_hMenu)
        return FALSE;
    // A separator takes no id or text, so those arguments are ignored. Any other flags give a
    // plain string item.
    if (nFlags & layer::kSeparator)
        return ::AppendMenuW(m_hMenu, MF_SEPARATOR, 0, nullptr);
    return ::AppendMenuW(m_hMenu, MF_STRING, static_cast<UINT_PTR>(nIDNewItem), Wide(lpszNewItem).c_str());
}

// ---------------------------------------------------------------- controls

CWaitCursor::CWaitCursor()
{
    // The cursor is set at once, so the wait cursor shows even before the next message is handled.
    ++g_waitCursors;
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

CWaitCursor::~CWaitCursor()
{
    // Only the last wait to end restores the cursor. Inner ones leave it alone because the count
    // is still above zero.
    if (--g_waitCursors == 0)
    {
        // The cursor over the window now, as the window would set it.
        POINT pt;
        ::GetCursorPos(&pt);
        ::SetCursorPos(pt.x, pt.y);
    }
}

void CEdit::SetLimitText(int nMax)
{
    // A value of 0 asks the control for its largest limit, which GetLimitText reports back as 0.
    if (m_hWnd)
        ::SendMessageW(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nMax), 0);
}

int CEdit::GetLimitText() const
{
    if (!m_hWnd)
        return 0;
    // For example, SetLimitText(20) reads back 20. SetLimitText(0) leaves the control at its
    // largest limit, which is read back as 0, so the value round-trips.
    const LRESULT limit = ::SendMessageW(m_hWnd, EM_GETLIMITTEXT, 0, 0);
    // No limit set: the largest the control takes.
    return limit >= 0x7FFFFFFE ? 0 : static_cast<int>(limit);
}

int CListBox::GetCount() const
{
    // Without a window the result is LB_ERR (-1), not 0, so a loop up to GetCount runs no
    // iterations.
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0)) : LB_ERR;
}

int CListBox::GetCurSel() const
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0)) : LB_ERR;
}

int CListBox::SetCurSel(int nSelect)
{
    // Passing -1 clears the selection. The list box then also returns LB_ERR, so that result is
    // not always a failure.
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(nSelect), 0)) : LB_ERR;
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    // The string is cleared first, so a bad index or a missing window leaves it empty rather than
    // holding an older text.
    rString.Empty();
    if (!m_hWnd)
        return;
    // The length excludes the terminator, which LB_GETTEXT writes, hence the extra character in
    // the buffer.
    const LRESULT n = ::SendMessageW(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0);
    if (n == LB_ERR)
        return;
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    const LRESULT got = ::SendMessageW(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(nIndex),
                                       reinterpret_cast<LPARAM>(text.data()));
    // LB_GETTEXT returns the characters copied, or LB_ERR. A negative result leaves the string
    // empty.
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    rString = Narrow(text);
}

int CListBox::AddString(const char* text)
{
    if (!m_hWnd)
        return LB_ERR;
    // The wide copy lives until SendMessageW returns, and the list box copies the text during the
    // call.
    const std::wstring wide = Wide(text ? text : "");
    // This is the index of the new item, which in a sorted list need not be the last one.
    return static_cast<int>(::SendMessageW(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

int CListBox::DeleteString(int nIndex)
{
    // This returns the number of items left, or LB_ERR for an index out of range.
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_DELETESTRING, static_cast<WPARAM>(nIndex), 0))
                  : LB_ERR;
}

void CListBox::ResetContent()
{
    if (m_hWnd)
        ::SendMessageW(m_hWnd, LB_RESETCONTENT, 0, 0);
}

int CComboBox::AddString(const char* text)
{
    if (!m_hWnd)
        return CB_ERR;
    const std::wstring wide = Wide(text ? text : "");
    // For a CBS_SORT combo the returned index is the sorted position, not the count before the
    // call.
    return static_cast<int>(::SendMessageW(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

int CComboBox::GetCount() const
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0)) : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    // An index of -1 clears the selection and empties the combo's field.
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0)) : CB_ERR;
}

CString CComboBox::GetLBText(int nIndex) const
{
    if (!m_hWnd)
        return CString();
    // This is the same two-step read as CListBox::GetText, but a bad index returns an empty
    // string.
    const LRESULT n = ::SendMessageW(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0);
    if (n == CB_ERR)
        return CString();
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    const LRESULT got = ::SendMessageW(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                                       reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return Narrow(text);
}

// ---------------------------------------------------------------- dialogs

// The in-memory dialog template the system builds the window from, and the
// window's message handling.
class DialogWindow
{
public:
    // Turns a DialogTemplate into the words CreateDialogIndirectParamW reads, one item per
    // template row in the same order.
    static TemplateWriter BuildTemplate(const DialogTemplate& tmpl);
    // Returns TRUE for a handled message. FALSE leaves the message to the system's own dialog
    // handling.
    static INT_PTR CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // This is filled by CreateWindowFromTemplate just before the window is created, and stays
    // empty until then.
    std::optional<TemplateWriter> words;
    // WM_COMMAND carries only an id and a code whose meaning depends on the control's kind, so
    // Proc looks the kind up here.
    std::map<int, ControlKind> kinds; // by control id
};

namespace
{
// The system's styles and window class of a template control.
DWORD ControlStyle(const DialogItem& item, WORD& atom)
{
    const unsigned s = item.style;
    // Every control is a visible child. Each layer flag adds its own system style bit, and the
    // kind selects the window class through `atom`. A kind not listed leaves `atom` as the caller
    // set it.
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (s & layer::kTabStop)
        style |= WS_TABSTOP;
    if (s & layer::kDisabled)
        style |= WS_DISABLED;
    if (s & layer::kBorder)
        style |= WS_BORDER;
    if (s & layer::kVScroll)
        style |= WS_VSCROLL;
    if (s & layer::kGroup)
        style |= WS_GROUP;
    switch (item.kind)
    {
    case CK_EDIT:
        atom = kEditAtom;
        style |= (s & layer::kCenter) ? ES_CENTER : ES_LEFT;
        if (s & layer::kAutoHScroll)
            style |= ES_AUTOHSCROLL;
        if (s & layer::kNumber)
            style |= ES_NUMBER;
        if (s & layer::kReadOnly)
            style |= ES_READONLY;
        break;
    case CK_LABEL:
        atom = kStaticAtom;
        // Labels use their own centring flag, kStaticCenter, separate from the edits' kCenter.
        style |= (s & layer::kStaticCenter) ? SS_CENTER : SS_LEFT;
        break;
    case CK_BUTTON:
    case CK_DEFBUTTON:
        atom = kButtonAtom;
        // Only CK_DEFBUTTON gets the default-button style. Both kinds share the button class.
        style |= item.kind == CK_DEFBUTTON ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if (s & layer::kVCenter)
            style |= BS_VCENTER;
        break;
    case CK_GROUPBOX:
        atom = kButtonAtom;
        style |= BS_GROUPBOX;
        break;
    case CK_LISTBOX:
        atom = kListBoxAtom;
        if (s & layer::kNotify)
            style |= LBS_NOTIFY;
        if (s & layer::kNoIntegralHeight)
            style |= LBS_NOINTEGRALHEIGHT;
        break;
    case CK_COMBOBOX:
        atom = kComboBoxAtom;
        if (s & layer::kDropDown)
            style |= CBS_DROPDOWN;
        if (s & layer::kSort)
            style |= CBS_SORT;
        break;
    }
    return style;
}
} // namespace

TemplateWriter DialogWindow::BuildTemplate(const DialogTemplate& tmpl)
{
    // DS_SETFONT makes the template carry tmpl's point size and face. The item count given here
    // matches the Item calls below, since both come from tmpl.count. The window starts at 0,0 and
    // CentreOnScreen moves it once created.
    TemplateWriter w(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
                     WS_EX_APPWINDOW | WS_EX_TRANSPARENT, tmpl.count, 0, 0, tmpl.cx, tmpl.cy, Wide(tmpl.caption),
                     tmpl.pointSize, Wide(tmpl.fontFace));
    for (int i = 0; i < tmpl.count; ++i)
    {
        const DialogItem& item = tmpl.items[i];
        WORD atom = 0;
        const DWORD style = ControlStyle(item, atom);
        // Items are written in template order, which also sets the tab order. A null text is
        // written as empty.
        w.Item(style, item.id, atom, item.x, item.y, item.cx, item.cy, Wide(item.text ? item.text : ""));
    }
    return w;
}

namespace
{
CDialog* DialogOf(HWND hWnd)
{
    // This is the pointer WM_INITDIALOG stored. It is zero before that message and after DoModal
    // or the destructor clears it, so later messages find no dialog.
    return reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
}

void CentreOnScreen(HWND hWnd)
{
    RECT r;
    ::GetWindowRect(hWnd, &r);
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // A window wider than the work area would get an x left of it, so both coordinates are clamped
    // to the work area's top-left. Example: work area 0..1920, window 600 wide gives x = (1920 -
    // 600) / 2 = 660.
    const int x = work.left + ((work.right - work.left) - (r.right - r.left)) / 2;
    const int y = work.top + ((work.bottom - work.top) - (r.bottom - r.top)) / 2;
    ::SetWindowPos(hWnd, nullptr, x > work.left ? x : work.left, y > work.top ? y : work.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace

INT_PTR CALLBACK DialogWindow::Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_INITDIALOG arrives inside CreateDialogIndirectParamW with the CDialog as lParam. It is
    // handled before the DialogOf lookup because the pointer is only stored here.
    if (message == WM_INITDIALOG)
    {
        auto* dlg = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        dlg->Attach(hWnd, dlg->m_nIDTemplate);
        // This is the template CreateWindowFromTemplate found before creating the window, so it is
        // not null here.
        const DialogTemplate* tmpl = AfxFindTemplate(dlg->m_nIDTemplate);
        for (int i = 0; i < tmpl->count; ++i)
        {
            const DialogItem& item = tmpl->items[i];
            if (item.id == IDC_STATIC)
                continue;
            HWND control = ::GetDlgItem(hWnd, item.id);
            // This maps each named control's id to its window. Labels are skipped because they
            // share one id.
            dlg->m_controls[item.id] = control;
            // Edits take texts of any length.
            if (item.kind == CK_EDIT)
                ::SendMessageW(control, EM_LIMITTEXT, 0, 0);
        }
        NameControls(hWnd, *tmpl);
        CentreOnScreen(hWnd);
        // An exception from OnInitDialog is caught here so it does not unwind through the system's
        // dialog code. Focus then goes where the default TRUE sends it.
        BOOL focusFirst = TRUE;
        try
        {
            focusFirst = dlg->OnInitDialog();
        }
        catch (const std::exception&)
        {
        }
        // TRUE lets the system focus the first tab-stop control. FALSE means OnInitDialog placed
        // focus itself.
        return focusFirst;
    }
    CDialog* dlg = DialogOf(hWnd);
    if (!dlg)
        return FALSE;
    switch (message)
    {
    // A command with lParam zero comes from a menu or accelerator. Otherwise lParam is the window
    // of the control that sent it.
    case WM_COMMAND:
    {
        const int id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        // IDCANCEL reaches OnCancel from any source. IDOK reaches OnOK only without a control
        // window; a control with that id goes through the kind lookup instead.
        if (id == IDCANCEL)
            dlg->OnCancel();
        else if (id == IDOK && !lParam)
            dlg->OnOK();
        else if (!lParam)
            dlg->Notify(layer::kCommand, id);
        else
        {
            const auto found = dlg->m_window->kinds.find(id);
            // Ids missing from the map count as labels, which match none of the codes below, so
            // their notifications are dropped. For example, EN_CHANGE from the IDC_PRICE edit
            // becomes kChange.
            const ControlKind kind = found == dlg->m_window->kinds.end() ? CK_LABEL : found->second;
            if ((kind == CK_BUTTON || kind == CK_DEFBUTTON) && code == BN_CLICKED)
                dlg->Notify(layer::kClicked, id);
            else if (kind == CK_EDIT && code == EN_CHANGE)
                dlg->Notify(layer::kChange, id);
            else if (kind == CK_LISTBOX && code == LBN_SELCHANGE)
                dlg->Notify(layer::kListSelChange, id);
            else if (kind == CK_COMBOBOX && code == CBN_SELCHANGE)
                dlg->Notify(layer::kComboSelChange, id);
        }
        // Every WM_COMMAND is reported handled, including the ones dropped above.
        return TRUE;
    }
    case WM_CLOSE:
        dlg->OnCancel();
        return TRUE;
    case WM_SYSCOMMAND:
        // The flag is cleared before each call, so only a request made during this handler counts.
        // If it ends true, FALSE passes the message to the system.
        dlg->m_bDefault = false;
        dlg->OnSysCommand(static_cast<UINT>(wParam), lParam);
        return !dlg->m_bDefault;
    case WM_PAINT:
        dlg->m_bDefault = false;
        dlg->OnPaint();
        return !dlg->m_bDefault;
    case WM_QUERYDRAGICON:
        // The icon handle itself is the result for this message. Null leaves the choice to the
        // system.
        return reinterpret_cast<INT_PTR>(dlg->OnQueryDragIcon());
    case WM_SETCURSOR:
        if (g_waitCursors > 0)
        {
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return FALSE;
    case WM_DROPFILES:
    {
        auto drop = reinterpret_cast<HDROP>(wParam);
        std::vector<CString> files;
        // Index 0xFFFFFFFF returns the file count. Each path is then read by length first, into a
        // buffer with room for the terminator.
        const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i)
        {
            const UINT n = ::DragQueryFileW(drop, i, nullptr, 0);
            std::wstring path(n + 1, L'\0');
            ::DragQueryFileW(drop, i, path.data(), n + 1);
            path.resize(n);
            files.push_back(Narrow(path));
        }
        ::DragFinish(drop);
        // The handler runs only when at least one path was read. The drop handle has already been
        // released either way.
        if (!files.empty())
            dlg->OnDropFiles(files);
        return TRUE;
    }
    case kRunWhenShown:
    {
        // The queue is swapped into a local before running. A function queued during the run finds
        // the member queue empty and posts a new message, rather than joining this loop.
        std::vector<std::function<void()>> fns;
        fns.swap(dlg->m_whenShown);
        for (std::function<void()>& fn : fns)
            fn();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

CDialog::CDialog(int nIDTemplate, CWnd*)
    : m_nIDTemplate(nIDTemplate)
{
}

CDialog::~CDialog()
{
    // The pointer is cleared before DestroyWindow, so messages sent during destruction find no
    // dialog and do not reach an object being destroyed.
    if (m_hWnd && ::IsWindow(m_hWnd))
    {
        ::SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
        ::DestroyWindow(m_hWnd);
    }
}

bool CDialog::CreateWindowFromTemplate()
{
    const DialogTemplate* tmpl = AfxFindTemplate(m_nIDTemplate);
    // An unknown template id creates no window and returns false.
    if (!tmpl)
        return false;
    // The kinds map is filled before creation because OnInitDialog runs inside the create call and
    // its notifications already need it. Duplicate ids such as IDC_STATIC overwrite one another.
    m_window = std::make_unique<DialogWindow>();
    m_window->words = DialogWindow::BuildTemplate(*tmpl);
    for (int i = 0; i < tmpl->count; ++i)
        m_window->kinds[tmpl->items[i].id] = tmpl->items[i].kind;
    // The map is emptied here because WM_INITDIALOG refills it for the new window.
    m_controls.clear();
    // The window is modeless and has no owner. `this` travels as lParam to WM_INITDIALOG, which
    // attaches the window; the returned handle is only checked.
    const HWND hWnd = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr),
                                                   m_window->words->Get(),
                                                   nullptr, &DialogWindow::Proc, reinterpret_cast<LPARAM>(this));
    return hWnd != nullptr;
}

BOOL CDialog::Create()
{
    // This is reset so the same dialog can be shown again after an earlier EndDialog.
    m_bEnded = false;
    if (!CreateWindowFromTemplate())
        return FALSE;
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    // Functions queued before the window was visible could not post their own message, so it is
    // posted here.
    if (!m_whenShown.empty())
        ::PostMessageW(m_hWnd, kRunWhenShown, 0, 0);
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    // A window that cannot be created makes DoModal return -1.
    if (!Create())
        return -1;
    MSG msg;
    while (!m_bEnded)
    {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW returns 0 on WM_QUIT and -1 on error. A quit is posted again so that an
        // outer loop also ends, with the same exit code.
        if (got <= 0)
        {
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // IsDialogMessageW handles the dialog's keyboard navigation. Only other messages are
        // translated and dispatched.
        if (!::IsDialogMessageW(m_hWnd, &msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    ::SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
    ::DestroyWindow(m_hWnd);
    // With m_hWnd null, the destructor later has nothing to destroy.
    m_hWnd = nullptr;
    return m_nResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nResult = nResult;
    // EndDialog only sets the flag and hides the window. DoModal destroys it after its loop sees
    // the flag; a dialog shown with Create alone stays hidden.
    m_bEnded = true;
    if (m_hWnd)
        ::ShowWindow(m_hWnd, SW_HIDE);
}

void CDialog::DragAcceptFiles(BOOL bAccept)
{
    if (m_hWnd)
        ::DragAcceptFiles(m_hWnd, bAccept);
}

void CDialog::RunWhenShown(std::function<void()> fn)
{
    // Only the first function queued posts the message, and later ones join that pending run.
    // Before the window is visible nothing is posted; Create posts instead.
    const bool first = m_whenShown.empty();
    m_whenShown.push_back(std::move(fn));
    if (first && m_hWnd && ::IsWindowVisible(m_hWnd))
        ::PostMessageW(m_hWnd, kRunWhenShown, 0, 0);
}

void CDialog::OnSysCommand(UINT, INT_PTR)
{
    Default();
}

void CDialog::OnPaint()
{
    Default();
}

HICON CDialog::OnQueryDragIcon()
{
    // Null asks Proc to return no icon, leaving the choice to the system.
    Default();
    return nullptr;
}
