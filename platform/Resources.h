// Sorbelin - resources the program provides to the window layer: dialog
// templates, icons and strings, found by id.
#pragma once

#include "Wnd.h"

const DialogTemplate* AfxFindTemplate(int nIDTemplate);
// The icon with that id, or nullptr.
HICON AfxFindIcon(int nID);
// The string with that id, or the empty text.
CString AfxFindString(int nID);
