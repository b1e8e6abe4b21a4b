// Sorbelin - the Windows API for the Win32 backend.
//
// Include after the layer's own headers: the system's headers define
// macros with the names of the layer's constants (WS_TABSTOP, BN_CLICKED)
// and of its members (MessageBox, GetWindowText). The layer's values that
// differ from the system's are kept here under names of their own first.
#pragma once

#include "platform/MessageMap.h"
#include "platform/Wnd.h"

#include <string>

namespace layer
{
// Styles of a template control, as the shared template gives them.
constexpr unsigned kTabStop = WS_TABSTOP;
constexpr unsigned kDisabled = WS_DISABLED;
constexpr unsigned kBorder = WS_BORDER;
constexpr unsigned kVScroll = WS_VSCROLL;
constexpr unsigned kGroup = WS_GROUP;
constexpr unsigned kCenter = ES_CENTER;
constexpr unsigned kAutoHScroll = ES_AUTOHSCROLL;
constexpr unsigned kNumber = ES_NUMBER;
constexpr unsigned kReadOnly = ES_READONLY;
constexpr unsigned kStaticCenter = SS_CENTER;
constexpr unsigned kDropDown = CBS_DROPDOWN;
constexpr unsigned kSort = CBS_SORT;
constexpr unsigned kNotify = LBS_NOTIFY;
constexpr unsigned kNoIntegralHeight = LBS_NOINTEGRALHEIGHT;
constexpr unsigned kVCenter = BS_VCENTER;
// Notification codes of the event tables.
constexpr UINT kClicked = BN_CLICKED;
constexpr UINT kChange = EN_CHANGE;
constexpr UINT kComboSelChange = CBN_SELCHANGE;
constexpr UINT kListSelChange = LBN_SELCHANGE;
constexpr UINT kCommand = WM_COMMAND;
constexpr UINT kSeparator = MF_SEPARATOR;
} // namespace layer

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#undef MessageBox
#undef GetWindowText
#undef SetWindowText
#undef LoadIcon
#undef AppendMenu

// Texts cross into the system as UTF-16 and come back as UTF-8.
inline std::wstring Wide(const char* utf8, int length = -1)
{
    if (!utf8 || length == 0)
        return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8, length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, utf8, length, wide.data(), n);
    if (length < 0 && !wide.empty())
        wide.pop_back(); // the terminating NUL
    return wide;
}

inline std::wstring Wide(const CString& s)
{
    return Wide(s.GetString(), s.GetLength());
}

inline CString Narrow(const wchar_t* wide, int length = -1)
{
    if (!wide || length == 0)
        return CString();
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), n, nullptr, nullptr);
    if (length < 0 && !utf8.empty())
        utf8.pop_back();
    return CString(std::move(utf8));
}

inline CString Narrow(const std::wstring& wide)
{
    return Narrow(wide.data(), static_cast<int>(wide.size()));
}
