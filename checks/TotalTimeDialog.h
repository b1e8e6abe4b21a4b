// Sorbelin - the Total Time field of the main dialog.
#pragma once

class CVelmoraDlg;

// Shows the total travel time of the editor's route in dlg's Total Time
// field.
void UpdateTotalTime(CVelmoraDlg& dlg);
