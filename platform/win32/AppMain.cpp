// Sorbelin - the program's entry routine and its resources, on Windows.
#include "platform/AppMain.h"
#include "platform/Memory.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "platform/win32/WinApi.h"

HICON CWinApp::LoadIcon(int nID) const
{
    return AfxFindIcon(nID);
}

HICON AfxFindIcon(int nID)
{
    return ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nID));
}

CString AfxFindString(int nID)
{
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself and
    // returns its length. That text need not end in NUL, so exactly n characters are converted.
    const int n = ::LoadStringW(::GetModuleHandleW(nullptr), static_cast<UINT>(nID),
                                reinterpret_cast<LPWSTR>(&text), 0);
    return n > 0 ? Narrow(text, n) : CString();
}

int AfxWinMain(CWinApp& application, int argc, char** argv)
{
    ConfigureMemory();
    CWinApp* app = &application;
    std::wstring exe(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the buffer size when the path was cut short, so the buffer
    // doubles from MAX_PATH until the path fits.
    for (;;)
    {
        const DWORD n = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (n < exe.size())
        {
            exe.resize(n);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    const size_t slash = exe.find_last_of(L"\\/");
    // The application name is the file name without its folder and last extension:
    // C:\Tools\Edit.exe gives Edit. A name whose only dot comes first keeps it.
    std::wstring name = slash == std::wstring::npos ? exe : exe.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    app->m_pszAppName = Narrow(name);
    for (int i = 1; i < argc; ++i)
        app->m_arguments.push_back(CString(argv[i]));
    if (!app->InitInstance())
        return 0;
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on error, and either ends the loop; after WM_QUIT,
    // wParam holds its exit code.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
