// Sorbelin - the Total Time field of the main dialog.
#include "TotalTimeDialog.h"

#include "TotalTime.h"
#include "app/VelmoraApp.h"
#include "dialog/VelmoraDlg.h"

void UpdateTotalTime(CVelmoraDlg& dlg)
{
    dlg.m_editTotalTime.SetWindowText(TotalTimeText(ComputeTotalTime(theApp.m_waypoints)));
}
