// Sorbelin - loading a schedule file into the main dialog.
#include "LoadScheduleFile.h"

#include "ScheduleReader.h"
#include "app/VelmoraApp.h"
#include "dialog/ComboTexts.h"
#include "dialog/VelmoraDlg.h"

#include <charconv>
#include <cstring>

namespace
{
// Index of text in a combo box's row of texts; 0 for any other text.
template <size_t N>
int ComboIndex(const char* const (&row)[N], const CString& text)
{
    for (size_t i = 0; i < N; ++i)
        if (text == row[i])
            return static_cast<int>(i);
    return 0;
}

// The general texts into the document first, then into the controls
// that show them. Selecting by program runs no handler, and the edits'
// change handlers store the texts the document already holds.
void TakeGeneral(CVelmoraDlg& dlg, const CScheduleDocument& general)
{
    AssignGeneral(general, theApp);

    dlg.m_comboType.SetCurSel(ComboIndex(kTypeTexts, theApp.m_strRoute));

    dlg.m_comboVehicle.SetWindowText(theApp.m_strVehicle);
    dlg.m_buttonSave.EnableWindow(theApp.m_strVehicle == "Bus");
    dlg.m_comboVehicle.SetCurSel(ComboIndex(kVehicleTexts, theApp.m_strVehicle));

    dlg.m_comboDaytime.SetCurSel(ComboIndex(kDaytimeTexts, theApp.m_strDaytime));

    dlg.m_editLineNumber.SetWindowText(theApp.m_strLineNumber);
    dlg.m_editTourID.SetWindowText(theApp.m_strTourID);
    dlg.m_editStartName.SetWindowText(theApp.m_strStartName);
    dlg.m_editDestination.SetWindowText(theApp.m_strDestinationName);
    dlg.m_editMapFile.SetWindowText(theApp.m_strMapFile);
    dlg.m_editNextScheduleFile.SetWindowText(theApp.m_strNextScheduleFile);
}
// Adds the display names prefix0 .. prefix(count-1) to list, each formed in
// place: a route of a million waypoints adds a million names.
void AddNumberedNames(CListBox& list, const char* prefix, size_t count)
{
    char name[64];
    const size_t length = std::strlen(prefix);
    std::memcpy(name, prefix, length);
    for (size_t n = 0; n < count; ++n)
    {
        char* end = std::to_chars(name + length, name + sizeof name - 1, static_cast<unsigned long long>(n)).ptr;
        *end = '\0';
        list.AddString(name);
    }
}
} // namespace

void LoadScheduleFile(CVelmoraDlg& dlg, CString path)
{
    // The whole file is parsed, and TinyXML's tree is gone again, before
    // anything is taken into the document.
    ScheduleFileContent content;
    if (!ReadScheduleContent(path, content))
    {
        dlg.MessageBox("Could not open:\n\"" + path + "\"");
        return;
    }

    if (content.hasGeneral)
        TakeGeneral(dlg, content.texts);

    // Both lists are empty here (Load empties them first), so the lists
    // read take their place whole; each display name follows.
    AppendAll(theApp.m_startTimes, content.texts.m_startTimes);
    AddNumberedNames(dlg.m_listTimes, "Time_", theApp.m_startTimes.size());
    AppendAll(theApp.m_waypoints, content.texts.m_waypoints);
    AddNumberedNames(dlg.m_listRoute, "Waypoint_", theApp.m_waypoints.size());
}
