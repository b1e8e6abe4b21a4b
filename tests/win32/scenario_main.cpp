// Sorbelin: the table of user scenarios on the Win32 backend, made with
// real mouse and key input (SendInput) on the system's own controls. Writes
// the lines to the file named first; with a second file, compares them with
// its lines and fails on any difference.
#include "app/VelmoraApp.h"
#include "dialog/VelmoraDlg.h"
#include "scenarios/Scenarios.h"
#include "platform/win32/WinApi.h"

#include <objbase.h>
#include <oleacc.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

namespace
{
// Drives the scenarios with synthesized input: each action becomes SendInput events aimed at the
// on-screen position of a dialog control, followed by Settle so the dialog has handled them before
// the next step. The dialog lives in m_dlg from Open to Close, and every control action assumes
// Open has run.
class Win32Driver : public Driver
{
public:
    explicit Win32Driver(ScriptedPrompt& prompt)
        : m_prompt(prompt)
    {
    }

    CVelmoraDlg& Open() override
    {
        // Assigning to the unique_ptr destroys whatever dialog m_dlg held before.
        m_dlg = OpenFreshDialog(m_prompt);
        ::SetForegroundWindow(m_dlg->GetSafeHwnd());
        // Keyboard input from SendInput goes to the foreground window, so the dialog is brought
        // forward and its activation messages are pumped before any event is sent.
        Settle();
        return *m_dlg;
    }
    void Close() override
    {
        CloseDialog(m_dlg);
        Settle();
    }

    // A left click at the middle of the control's client area.
    void Click(int id) override { ClickAt(Control(id), Centre(Control(id)), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }
    // LB_GETITEMRECT gives the item's rectangle in the list's client coordinates, and the click
    // lands at its centre; for a Ctrl+click the Ctrl key goes down before the button and comes up
    // after it.
    void ClickItem(int id, int index, bool ctrl, bool right) override
    {
        HWND list = Control(id);
        RECT r{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (ctrl)
            KeyEvent(VK_CONTROL, false);
        if (right)
            ClickAt(list, p, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        else
            ClickAt(list, p, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        if (ctrl)
            KeyEvent(VK_CONTROL, true);
        Settle();
    }
    // Clicks 10 pixels in from the left and 4 above the bottom of the list's client area, which is
    // below the last item whenever the items do not fill the list.
    void ClickBelow(int id) override
    {
        HWND list = Control(id);
        RECT r;
        ::GetClientRect(list, &r);
        ClickAt(list, POINT{10, r.bottom - 4}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    }
    // For a combo box with an edit part, GetComboBoxInfo returns that edit in hwndItem and the
    // click goes there; for a plain edit the call fails and the control itself is clicked. End
    // then puts the caret after the last character.
    void FocusEnd(int id) override
    {
        HWND w = Control(id);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (::GetComboBoxInfo(w, &info) && info.hwndItem)
            w = info.hwndItem;
        RECT r;
        ::GetClientRect(w, &r);
        ClickAt(w, POINT{4, r.bottom / 2}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        Press(VK_END);
    }
    // Shift held around Home extends the selection from the caret back to the start of the line.
    void SelectToStart() override
    {
        KeyEvent(VK_SHIFT, false);
        Press(VK_HOME);
        KeyEvent(VK_SHIFT, true);
        Settle();
    }
    // The UTF-8 text is converted to UTF-16, and each unit is sent as a KEYEVENTF_UNICODE down/up
    // pair whose wScan carries the character, not a key. A character outside the BMP goes as two
    // surrogate units. Settling after each character lets the control handle it before the next
    // one arrives.
    void TypeText(const std::string& utf8) override
    {
        for (wchar_t c : Wide(utf8.c_str(), static_cast<int>(utf8.size())))
        {
            INPUT in[2]{};
            for (int i = 0; i < 2; ++i)
            {
                in[i].type = INPUT_KEYBOARD;
                in[i].ki.wScan = c;
                in[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
            }
            ::SendInput(2, in, sizeof(INPUT));
            Settle();
        }
    }
    void Paste(const std::string& utf8) override
    {
        const std::wstring text = Wide(utf8.c_str(), static_cast<int>(utf8.size()));
        // The size includes the terminating null, which CF_UNICODETEXT needs, and the copy takes
        // it too.
        HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(::GlobalLock(mem)));
        ::GlobalUnlock(mem);
        if (::OpenClipboard(m_dlg->GetSafeHwnd()))
        {
            ::EmptyClipboard();
            ::SetClipboardData(CF_UNICODETEXT, mem);
            ::CloseClipboard();
        }
        // Ctrl+V then pastes from the clipboard into the control that has the focus.
        KeyEvent(VK_CONTROL, false);
        Press('V');
        KeyEvent(VK_CONTROL, true);
        Settle();
    }
    void Enter() override { Press(VK_RETURN); }
    void Escape() override { Press(VK_ESCAPE); }
    // Opens the drop-down by clicking the middle of the arrow button (rcButton, in combo client
    // coordinates). ClickAt settles, so the list is showing before its item rectangle is read and
    // the item is clicked.
    void Pick(int id, int index) override
    {
        HWND combo = Control(id);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ::GetComboBoxInfo(combo, &info);
        const POINT arrow{(info.rcButton.left + info.rcButton.right) / 2, (info.rcButton.top + info.rcButton.bottom) / 2};
        ClickAt(combo, arrow, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        RECT r{};
        ::SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        ClickAt(info.hwndList, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, MOUSEEVENTF_LEFTDOWN,
                MOUSEEVENTF_LEFTUP);
    }
    void Settle() override
    {
        // Input reaches the queue through the server: wait until nothing
        // more arrives for a while.
        for (int quiet = 0; quiet < 4;)
        {
            // Any message in a pass resets the count. Four empty passes in a row, each followed by
            // 10 ms of sleep, end the wait, which means at least about 40 ms with nothing
            // arriving.
            bool any = false;
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {
                any = true;
                // IsDialogMessage gives the dialog its keyboard handling (Tab, Enter, Escape), as
                // a dialog's own loop would. With no dialog open, messages are simply dispatched.
                if (!m_dlg || !m_dlg->GetSafeHwnd() || !::IsDialogMessageW(m_dlg->GetSafeHwnd(), &msg))
                {
                    ::TranslateMessage(&msg);
                    ::DispatchMessageW(&msg);
                }
            }
            quiet = any ? 0 : quiet + 1;
            ::Sleep(10);
        }
    }

private:
    // Needs an open dialog; m_dlg is dereferenced unchecked.
    HWND Control(int id) const { return m_dlg->GetDlgItem(id); }
    static POINT Centre(HWND w)
    {
        RECT r;
        ::GetClientRect(w, &r);
        return POINT{r.right / 2, r.bottom / 2};
    }
    // Converts the client point to screen pixels and then to the 0..65535 range of absolute mouse
    // input. With cx = 1920: x 0 gives 0, x 960 gives 62914560 / 1919 = 32785, and x 1919 gives
    // 65535. The move is settled on its own, so the window sees the pointer arrive before the
    // press; down and up then go in one call.
    void ClickAt(HWND w, POINT client, DWORD down, DWORD up)
    {
        POINT p = client;
        ::ClientToScreen(w, &p);
        const int cx = ::GetSystemMetrics(SM_CXSCREEN);
        const int cy = ::GetSystemMetrics(SM_CYSCREEN);
        INPUT in[3]{};
        for (INPUT& i : in)
        {
            i.type = INPUT_MOUSE;
            i.mi.dx = (p.x * 65535 + cx / 2) / (cx - 1);
            i.mi.dy = (p.y * 65535 + cy / 2) / (cy - 1);
        }
        in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        in[1].mi.dwFlags = down | MOUSEEVENTF_ABSOLUTE;
        in[2].mi.dwFlags = up | MOUSEEVENTF_ABSOLUTE;
        ::SendInput(1, &in[0], sizeof(INPUT));
        Settle();
        ::SendInput(2, &in[1], sizeof(INPUT));
        Settle();
    }
    // Both the virtual key and its scan code are filled in. Nothing is settled here, so callers
    // can chain modifiers.
    static void KeyEvent(WORD vk, bool up)
    {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        ::SendInput(1, &in, sizeof(INPUT));
    }
    void Press(WORD vk)
    {
        KeyEvent(vk, false);
        KeyEvent(vk, true);
        Settle();
    }

    // Held by reference, so the prompt must outlive the driver; it is handed to every dialog that
    // Open creates.
    ScriptedPrompt& m_prompt;
    std::unique_ptr<CVelmoraDlg> m_dlg;
};

// Splits at '\n' only. A final newline adds no empty line, and a '\r' stays at the end of its
// line, so both texts are compared byte for byte.
std::vector<std::string> Lines(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The window as Windows shows it: the window menu ends with a separator and
// the About entry, and the dialog has the template's caption and the icon.
int CheckWindowFrame(Driver& driver)
{
    // Opens its own dialog and closes it before returning. Each failed check is printed and
    // counted, and the count is the result.
    CVelmoraDlg& dlg = driver.Open();
    HWND hWnd = dlg.GetSafeHwnd();
    int faults = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok)
        {
            std::printf("window frame: %s\n", what);
            ++faults;
        }
    };
    // FALSE returns the window's current menu instead of resetting it to the default.
    HMENU menu = ::GetSystemMenu(hWnd, FALSE);
    const int count = menu ? ::GetMenuItemCount(menu) : 0;
    check(count >= 2, "the window menu has entries");
    if (count >= 2)
    {
        // Position count - 2 is the entry just before the last one.
        check(::GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
              "a separator before the last entry");
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, IDM_ABOUTBOX, text, 64, MF_BYCOMMAND);
        // The string read by command ID is narrowed and compared with a UTF-8 literal.
        check(Narrow(text) == CString("&Info \xC3\xBC" "ber Velmora..."), "the About entry, command 16");
        check(::GetMenuItemID(menu, count - 1) == IDM_ABOUTBOX, "the About entry comes last");
    }
    check(dlg.GetWindowText() == CString("Sorbelin v1.1"), "the caption");
    check(::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0) != 0, "a big icon");
    check(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0) != 0, "a small icon");
    check(reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_QUERYDRAGICON, 0, 0)) == dlg.m_hIcon,
          "the icon while the minimised window is dragged");
    // Choosing the About entry does nothing visible: the window stays.
    ::SendMessageW(hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    driver.Settle();
    check(!dlg.IsEnded() && ::IsWindowVisible(hWnd), "the About entry leaves the window as it was");
    // After the About command, the focus must still be in the first field.
    check(::GetFocus() == dlg.GetDlgItem(IDC_WAYPOINT_ID), "the caret in the waypoint ID");
    // Screen readers hear the template's names. Wine (8.0) does not keep
    // names given this way (its IAccPropServices is a stub): checked on
    // Windows only.
    const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // On Wine the loop ends before its first check, so no accessibility faults are counted there.
    for (const auto& [id, name] : std::vector<std::pair<int, const char*>>{
             {IDC_WAYPOINT_ID, "Waypoint-ID:"}, {IDC_ROUTE_LIST, "Route"}, {IDC_TYPE, "Type"}, {IDC_PRICE, "Price"}})
    {
        if (wine)
            break;
        IAccessible* acc = nullptr;
        BSTR got = nullptr;
        // CHILDID_SELF asks for the name of the control itself rather than one of its child items.
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        // A failed lookup or a null name counts as a fault under that control's expected name.
        if (SUCCEEDED(::AccessibleObjectFromWindow(dlg.GetDlgItem(id), static_cast<DWORD>(OBJID_CLIENT),
                                                   __uuidof(IAccessible), reinterpret_cast<void**>(&acc))) &&
            SUCCEEDED(acc->get_accName(self, &got)) && got)
        {
            check(Narrow(got) == CString(name), name);
            ::SysFreeString(got);
        }
        else
            check(false, name);
        // Released whether or not get_accName succeeded.
        if (acc)
            acc->Release();
    }
    // Closing here leaves the scenarios to open a dialog of their own.
    driver.Close();
    return faults;
}

// A folder per process ID under the temp path keeps simultaneous runs apart. CreateDirectoryW
// failing because the folder already exists is ignored.
std::string TempFolder()
{
    // GetTempPathW returns a path ending in a backslash, so the folder name is appended directly.
    wchar_t base[MAX_PATH + 1];
    ::GetTempPathW(MAX_PATH + 1, base);
    std::wstring folder = std::wstring(base) + L"sorbelin-scenarios-" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return Narrow(folder).str();
}
} // namespace

// Exit code 2 is for bad usage and 1 for any frame fault or difference. The output file is always
// written, even when a comparison follows.
int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
    {
        std::fputs("usage: scenarios OUT [REFERENCE]\n", stderr);
        return 2;
    }
    ScriptedPrompt prompt;
    Win32Driver driver(prompt);
    const int frameFaults = CheckWindowFrame(driver);
    std::ostringstream out;
    RunScenarios(driver, prompt, TempFolder(), out);
    // Binary mode writes the lines without newline translation, so they can be compared byte for
    // byte.
    std::ofstream(argv[1], std::ios::binary) << out.str();
    if (argc < 3)
        return frameFaults ? 1 : 0;
    std::ifstream refIn(argv[2], std::ios::binary);
    const std::vector<std::string> want =
        Lines(std::string(std::istreambuf_iterator<char>(refIn), std::istreambuf_iterator<char>()));
    const std::vector<std::string> got = Lines(out.str());
    int differences = 0;
    std::string scenario;
    // Runs to the longer of the two texts, and a missing line reads "(no line)", so both extra and
    // missing lines count as differences.
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i)
    {
        const std::string g = i < got.size() ? got[i] : "(no line)";
        const std::string w = i < want.size() ? want[i] : "(no line)";
        // Reference lines starting with "# " name a scenario; each difference is reported under
        // the last such line seen in the reference.
        if (w.rfind("# ", 0) == 0)
            scenario = w;
        if (g != w)
        {
            ++differences;
            std::printf("%s\n  line %zu\n  got:  %s\n  want: %s\n", scenario.c_str(), i + 1, g.c_str(), w.c_str());
        }
    }
    std::printf("%zu lines, %d differ\n", got.size(), differences);
    return differences || frameFaults ? 1 : 0;
}
