// Sorbelin - the General section: route type, vehicle, time of day, line
// number, tour id, start and destination names, map and next schedule.
// Every change goes straight into the document.
#include "VelmoraDlg.h"

#include "ComboTexts.h"

#include "app/VelmoraApp.h"
#include "platform/FileDialog.h"

namespace
{
// The text for the selected index; the last text for any other index,
// no selection included.
template <size_t N>
const char* MapSelection(const char* const (&texts)[N], int index)
{
    return (index >= 0 && static_cast<size_t>(index) < N) ? texts[index] : texts[N - 1];
}

// What a picked file is stored as: the path from its first "Strings" on,
// with the file format's backslash as separator. A path without "Strings"
// is stored whole, as the platform gives it.
CString StoredPath(const CString& fullPath)
{
    const int pos = fullPath.Find("Strings");
    if (pos < 0)
        return fullPath;
    CString stored = fullPath.Mid(pos);
    stored.Replace('/', '\\');
    return stored;
}

// Runs an open dialog for an existing file; true and the stored form of
// its path when the user confirms.
bool PickFile(CWnd* owner, const char* defExt, DWORD flags, const char* filter, CString& stored)
{
    CFileDialog dlg(TRUE, defExt, nullptr, flags, filter, owner);
    if (dlg.DoModal() != IDOK)
        return false;
    stored = StoredPath(dlg.GetFolderPath() + CFileDialog::PathSeparator() + dlg.GetFileName());
    return true;
}
} // namespace

void CVelmoraDlg::OnSelchangeType()
{
    theApp.m_strRoute = MapSelection(kTypeTexts, m_comboType.GetCurSel());
}

void CVelmoraDlg::OnSelchangeVehicle()
{
    theApp.m_strVehicle = MapSelection(kVehicleTexts, m_comboVehicle.GetCurSel());
}

void CVelmoraDlg::OnSelchangeDaytime()
{
    theApp.m_strDaytime = MapSelection(kDaytimeTexts, m_comboDaytime.GetCurSel());
}

void CVelmoraDlg::OnChangeLineNumber()
{
    theApp.m_strLineNumber = m_editLineNumber.GetWindowText();
}

void CVelmoraDlg::OnChangeTourID()
{
    theApp.m_strTourID = m_editTourID.GetWindowText();
}

void CVelmoraDlg::OnChangeStartName()
{
    theApp.m_strStartName = m_editStartName.GetWindowText();
}

void CVelmoraDlg::OnChangeDestination()
{
    theApp.m_strDestinationName = m_editDestination.GetWindowText();
}

void CVelmoraDlg::OnClickedMap()
{
    CString path;
    if (!PickFile(this, ".dds|.tga|.jpg", OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                  "DDS Files (*.dds)|*.dds|TGA Files (*.tga)|*.tga|JPEG Files (*.jpg)|*.jpg||", path))
        return;
    theApp.m_strMapFile = path;
    m_editMapFile.SetWindowText(path);
    UpdateData(FALSE);
}

void CVelmoraDlg::OnClickedNextSchedule()
{
    CString path;
    if (!PickFile(this, ".sch", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                  "Schedule Files (*.sch)|*.sch||", path))
        return;
    theApp.m_strNextScheduleFile = path;
    m_editNextScheduleFile.SetWindowText(path);
    UpdateData(FALSE);
}
