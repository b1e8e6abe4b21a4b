// Sorbelin - the Start Times group: adding, removing, selecting and
// editing start times. The list and the document's start times stay in
// step; as in the route list, each start time is in place before the Time
// edit is filled.
#include "VelmoraDlg.h"

#include "NamingRule.h"
#include "app/VelmoraApp.h"

void CVelmoraDlg::OnClickedAddTime()
{
    const int32_t number = NextNameNumber(m_listTimes.GetCount(), theApp.m_nTimeNameCounter);
    m_listTimes.AddString("Time_" + FormatDecimal(number));
    m_listTimes.SetCurSel(m_listTimes.GetCount() - 1);

    theApp.m_startTimes.push_back("12.00");

    m_editStartTime.SetWindowText("12.00");
}

void CVelmoraDlg::OnClickedRemoveTime()
{
    const int count = m_listTimes.GetCount();
    if (count <= 0)
        return;
    const int sel = m_listTimes.GetCurSel();
    if (sel < 0 || static_cast<size_t>(sel) >= theApp.m_startTimes.size())
        return;

    RaiseNameCounter(count, theApp.m_nTimeNameCounter);
    theApp.m_startTimes.erase(theApp.m_startTimes.begin() + sel);
    m_listTimes.DeleteString(sel);
    if (m_listTimes.GetCount() > 0)
        m_listTimes.SetCurSel(m_listTimes.GetCount() - 1);
}

void CVelmoraDlg::OnSelchangeTimeList()
{
    const int sel = m_listTimes.GetCurSel();
    if (sel < 0 || sel >= m_listTimes.GetCount() || static_cast<size_t>(sel) >= theApp.m_startTimes.size())
        return;
    const CString time = theApp.m_startTimes[static_cast<size_t>(sel)];
    m_editStartTime.SetWindowText(time);
}

void CVelmoraDlg::OnChangeStartTime()
{
    const int sel = m_listTimes.GetCurSel();
    if (m_listTimes.GetCount() <= 0 || sel < 0 || static_cast<size_t>(sel) >= theApp.m_startTimes.size())
        return;
    theApp.m_startTimes[static_cast<size_t>(sel)] = m_editStartTime.GetWindowText();
}
