// Sorbelin - the system's message boxes and common file dialogs.
#include "platform/Prompt.h"
#include "platform/win32/TemplateWriter.h"

#include <vector>

namespace
{
// Edit controls break lines at CR LF only.
std::wstring WithCrLf(const std::wstring& text)
{
    // "a\nb\r\nc" becomes "a\r\nb\r\nc": only an LF without a CR before it gains one. Room is
    // reserved for about one per 32 characters.
    std::wstring out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            out.push_back(L'\r');
        out.push_back(text[i]);
    }
    return out;
}

constexpr int kTextId = 100;

struct LongMessage
{
    std::wstring text;
    // Created at WM_INITDIALOG; it must outlive the dialog's edit field, so RunLongMessage deletes
    // it after the box closes.
    HFONT font = nullptr;
};

void LayOut(HWND hWnd)
{
    RECT r;
    ::GetClientRect(hWnd, &r);
    // The text field fills the client area inside 8-pixel margins above the button row, and OK
    // sits at the bottom right. A 704 by 441 client area gives a 688 by 391 field at (8, 8) and OK
    // at (616, 407).
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const int buttonW = 80;
    const int buttonH = 26;
    ::MoveWindow(::GetDlgItem(hWnd, kTextId), 8, 8, w - 16, h - buttonH - 24, TRUE);
    ::MoveWindow(::GetDlgItem(hWnd, IDOK), w - buttonW - 8, h - buttonH - 8, buttonW, buttonH, TRUE);
}

INT_PTR CALLBACK LongMessageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        // lParam is the LongMessage given to DialogBoxIndirectParamW, which lives on
        // RunLongMessage's stack while the box runs.
        auto* msg = reinterpret_cast<LongMessage*>(lParam);
        HWND edit = ::GetDlgItem(hWnd, kTextId);
        msg->font = ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
        ::SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(msg->font), FALSE);
        ::SendMessageW(edit, EM_LIMITTEXT, 0, 0);
        ::SetWindowTextW(edit, msg->text.c_str());
        ::SetWindowPos(hWnd, nullptr, 0, 0, 720, 480, SWP_NOMOVE | SWP_NOZORDER);
        LayOut(hWnd);
        ::SetFocus(::GetDlgItem(hWnd, IDOK));
        // FALSE because focus was already set to OK by hand; TRUE would let the system choose the
        // focus.
        return FALSE;
    }
    case WM_SIZE:
        // The frame is resizable, so every size change lays out the two controls again.
        LayOut(hWnd);
        return TRUE;
    case WM_COMMAND:
        // OK, Escape and the close box all end the box with IDOK, since it offers only OK.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
        {
            ::EndDialog(hWnd, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// A message too long for a box that fits the screen (a file preview of a
// long route) is shown in a scrolling read-only field, with the same
// caption and the one OK button.
void RunLongMessage(HWND owner, const CString& caption, const CString& text)
{
    LongMessage msg;
    {
        CWaitCursor wait;
        // Converting a long text may take a while; the wait cursor covers only that step.
        msg.text = WithCrLf(Wide(text));
    }
    // The item count of 2 matches the two Item calls. The 400 by 260 unit size is replaced by 720
    // by 480 pixels when the box starts.
    TemplateWriter w(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT | DS_CENTER, 0,
                     2, 0, 0, 400, 260, Wide(caption), 8, L"MS Shell Dlg");
    // Both are placed when the box is laid out.
    w.Item(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
               ES_AUTOVSCROLL | ES_AUTOHSCROLL,
           kTextId, kEditAtom, 10, 10, 10, 10, L"");
    w.Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, kButtonAtom, 10, 10, 10, 10, L"OK");
    ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), w.Get(), owner, &LongMessageProc,
                              reinterpret_cast<LPARAM>(&msg));
    if (msg.font)
        ::DeleteObject(msg.font);
}

// "Desc|pattern|...||" with the separators as NULs, as the dialog takes it.
std::wstring FilterText(const CString& filter)
{
    // "Text|*.txt||" becomes "Text", "*.txt" and an empty string, each ended by a NUL, plus a
    // final NUL, so the list ends in a double NUL.
    std::wstring f = Wide(filter);
    for (wchar_t& c : f)
        if (c == L'|')
            c = L'\0';
    f.push_back(L'\0');
    return f;
}
} // namespace

class CWinPrompt : public CPrompt
{
public:
    void ShowMessage(HWND owner, const CString& caption, const CString& text) override
    {
        if (IsLongMessage(text))
            RunLongMessage(owner, caption, text);
        else
            ::MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK);
    }

    void ShowError(HWND owner, const CString& caption, const CString& text) override
    {
        ::MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONEXCLAMATION);
    }

    bool RunFileDialog(HWND owner, const FileDialogRequest& request, FileDialogResult& result) override
    {
        // An initial name too long to fit with its NUL is left out, and the field starts empty.
        std::vector<wchar_t> name(32768, L'\0');
        const std::wstring initial = Wide(request.fileName);
        if (initial.size() < name.size())
            std::copy(initial.begin(), initial.end(), name.begin());
        const std::wstring filter = FilterText(request.filter);
        // The dialog takes the extension without its dot.
        std::wstring defExt = Wide(request.defExt);
        if (!defExt.empty() && defExt.front() == L'.')
            defExt.erase(0, 1);
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        // An empty filter is passed as null, so the dialog shows no type list.
        ofn.lpstrFilter = request.filter.IsEmpty() ? nullptr : filter.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = name.data();
        ofn.nMaxFile = static_cast<DWORD>(name.size());
        ofn.lpstrDefExt = defExt.empty() ? nullptr : defExt.c_str();
        ofn.Flags = request.flags | OFN_EXPLORER | OFN_ENABLESIZING;
        const BOOL ok = request.bOpen ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
        if (!ok)
            return false;
        const std::wstring path(name.data());
        // nFileOffset marks where the name starts. "C:\d\r.txt" has offset 5, which gives folder
        // "C:\d" without its backslash and name "r.txt".
        const size_t split = ofn.nFileOffset;
        result.folder = Narrow(path.substr(0, split > 0 ? split - 1 : 0));
        result.name = Narrow(path.substr(split));
        return true;
    }
};

CPrompt& AfxSystemPrompt()
{
    // One prompt, built on the first call and shared by every caller.
    static CWinPrompt prompt;
    return prompt;
}
