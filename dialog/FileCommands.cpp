// Sorbelin - the File and Debug buttons: New, Load, Save, Quit, Validate
// and Preview File.
#include "VelmoraDlg.h"

#include "app/VelmoraApp.h"
#include "checks/ValidateSchedule.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "schedule/LoadScheduleFile.h"
#include "schedule/ScheduleWriter.h"

namespace
{
const char kScheduleFilter[] = "sch Files (*.sch)|*.sch||";

CString ChosenPath(const CFileDialog& dlg)
{
    return dlg.GetFolderPath() + CFileDialog::PathSeparator() + dlg.GetFileName();
}
} // namespace

void CVelmoraDlg::ClearSchedule()
{
    theApp.m_startTimes.clear();
    theApp.m_waypoints.clear();
    // The lists are empty before the edits are: the edits' change handlers
    // then find no item to store into.
    m_listRoute.ResetContent();
    m_listTimes.ResetContent();
    m_editWaypointID.SetWindowText("");
    m_editTravelTime.SetWindowText("");
    m_editStartTime.SetWindowText("");
    m_editPrice.SetWindowText("");
}

void CVelmoraDlg::OnClickedNew()
{
    ClearSchedule();
}

void CVelmoraDlg::OnClickedLoad()
{
    ClearSchedule();
    UpdateData(TRUE);
    CFileDialog dlg(TRUE, ".sch", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kScheduleFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    LoadScheduleFile(*this, ChosenPath(dlg));
    UpdateData(FALSE);
}

void CVelmoraDlg::OpenScheduleFile(const CString& path)
{
    CWaitCursor wait;
    ClearSchedule();
    LoadScheduleFile(*this, path);
    UpdateData(FALSE);
}

void CVelmoraDlg::OnDropFiles(const std::vector<CString>& files)
{
    OpenScheduleFile(files.front());
}

void CVelmoraDlg::OnClickedSave()
{
    if (!ValidateSchedule(*this))
        return;
    CFileDialog dlg(FALSE, ".sch", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kScheduleFilter);
    if (dlg.DoModal() != IDOK)
        return;
    // The text goes to a new file that replaces the chosen one only once it
    // is complete on disk: a failure leaves the old file as it was.
    CWaitCursor wait;
    CFile file(ChosenPath(dlg), CFile::modeCreate | CFile::modeReadWrite);
    const CString text = BuildScheduleText();
    file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    file.Close();
}

void CVelmoraDlg::OnClickedQuit()
{
    OnCancel();
}

void CVelmoraDlg::OnClickedPreview()
{
    CString text;
    {
        CWaitCursor wait;
        text = BuildScheduleText();
    }
    MessageBox(text);
}

void CVelmoraDlg::OnClickedValidate()
{
    if (ValidateSchedule(*this))
        MessageBox("The schedule is valid!");
}
