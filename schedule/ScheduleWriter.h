// Sorbelin - the schedule file writer.
#pragma once

#include "ScheduleDocument.h"

// The complete text of the schedule file for doc, byte for byte: CR LF line
// ends, no line end after the closing root tag. Values are written as held,
// except that '&', '<' and '"' become references and control characters
// (below 0x20) become numeric references, so that a value reads back
// exactly as it was typed.
CString BuildScheduleText(const CScheduleDocument& doc);

// The same for the editor's document (the application object's).
CString BuildScheduleText();
