// Sorbelin - the writer for the editor's own document.
#include "ScheduleWriter.h"
#include "app/VelmoraApp.h"

CString BuildScheduleText()
{
    return BuildScheduleText(theApp);
}
