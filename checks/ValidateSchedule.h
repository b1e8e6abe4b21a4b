// Sorbelin - validation from the main dialog.
#pragma once

class CVelmoraDlg;

// Checks the schedule being edited. On the first problem shows its message
// in a box owned by dlg and returns false; returns true when all checks
// pass, without a message. Changes nothing.
bool ValidateSchedule(CVelmoraDlg& dlg);
