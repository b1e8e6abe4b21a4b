// Sorbelin - the handles the window layer hands out: a window, an icon and
// a menu.
// On Windows they are the system's own handles; on Qt, the widget and the
// icon object; a window there has no menu of its own.
#pragma once

#ifdef _WIN32
struct HWND__;
struct HICON__;
struct HMENU__;
using HWND = HWND__*;
using HICON = HICON__*;
using HMENU = HMENU__*;
#else
class QWidget;
class QIcon;
class QMenu;
using HWND = QWidget*;
using HICON = const QIcon*;
using HMENU = QMenu*;
#endif
