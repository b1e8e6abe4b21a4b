// Sorbelin - loading a schedule file into the main dialog.
#pragma once

#include "platform/CString.h"

class CVelmoraDlg;

// Reads the file at path into the editor's document and into dlg: the
// general texts and the controls that show them, the Save button's state,
// and every start time and waypoint with its display name. The caller has
// emptied both lists. A file that cannot be read gives the message
// "Could not open:" with the path, and nothing is taken from it.
void LoadScheduleFile(CVelmoraDlg& dlg, CString path);
