// Sorbelin - the handles the window layer hands out: a window and an icon.
// On Windows they are the system's own handles; on Qt, the widget and the
// icon object.
#pragma once

#ifdef _WIN32
struct HWND__;
struct HICON__;
using HWND = HWND__*;
using HICON = HICON__*;
#else
class QWidget;
class QIcon;
using HWND = QWidget*;
using HICON = const QIcon*;
#endif
