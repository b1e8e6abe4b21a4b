// Sorbelin - the Route group: adding, removing, selecting and editing
// waypoints. The route list and the document's waypoints stay in step.
//
// Setting a detail edit by program runs its change handler at once, so the
// handlers below put each waypoint in place before they fill the edits:
// those runs store texts the selected waypoint already holds.
#include "VelmoraDlg.h"

#include "NamingRule.h"
#include "app/VelmoraApp.h"
#include "checks/TotalTimeDialog.h"

void CVelmoraDlg::OnClickedAddWaypoint()
{
    const int32_t number = NextNameNumber(m_listRoute.GetCount(), theApp.m_nWaypointNameCounter);
    m_listRoute.AddString("Waypoint_" + FormatDecimal(number));
    m_listRoute.SetCurSel(m_listRoute.GetCount() - 1);

    theApp.m_waypoints.push_back(Waypoint{"0", "-1", "2.00"});

    m_editWaypointID.SetWindowText("-1");
    m_editTravelTime.SetWindowText("0");
    m_editPrice.SetWindowText("2.00");
}

void CVelmoraDlg::OnClickedRemoveWaypoint()
{
    const int count = m_listRoute.GetCount();
    if (count <= 0)
        return;
    const int sel = m_listRoute.GetCurSel();
    if (sel < 0 || static_cast<size_t>(sel) >= theApp.m_waypoints.size())
        return;

    RaiseNameCounter(count, theApp.m_nWaypointNameCounter);
    theApp.m_waypoints.erase(theApp.m_waypoints.begin() + sel);
    m_listRoute.DeleteString(sel);
    if (m_listRoute.GetCount() > 0)
        m_listRoute.SetCurSel(m_listRoute.GetCount() - 1);
}

namespace
{
// The waypoint at the route list's selection, if it has one of index
// minIndex or more. The list and the document are in step after every
// handler; the size check keeps a fault elsewhere from reaching past the
// document's list.
Waypoint* SelectedWaypoint(const CListBox& list, int minIndex = 0)
{
    const int sel = list.GetCurSel();
    if (list.GetCount() <= 0 || sel < minIndex || static_cast<size_t>(sel) >= theApp.m_waypoints.size())
        return nullptr;
    return &theApp.m_waypoints[static_cast<size_t>(sel)];
}
} // namespace

void CVelmoraDlg::OnSelchangeRouteList()
{
    const int sel = m_listRoute.GetCurSel();
    if (sel < 0 || sel >= m_listRoute.GetCount() || !SelectedWaypoint(m_listRoute))
        return;
    // A copy: the change handlers below write into the element.
    const Waypoint wp = theApp.m_waypoints[static_cast<size_t>(sel)];
    m_editWaypointID.SetWindowText(wp.m_strID);
    m_editTravelTime.SetWindowText(wp.m_strTravelTime);
    m_editPrice.SetWindowText(wp.m_strPrice);
    UpdateTotalTime(*this);
}

void CVelmoraDlg::OnChangeWaypointID()
{
    if (Waypoint* wp = SelectedWaypoint(m_listRoute))
        wp->m_strID = m_editWaypointID.GetWindowText();
}

void CVelmoraDlg::OnChangeTravelTime()
{
    // The first waypoint has no previous one: its travel time stays.
    if (Waypoint* wp = SelectedWaypoint(m_listRoute, 1))
        wp->m_strTravelTime = m_editTravelTime.GetWindowText();
}

void CVelmoraDlg::OnChangePrice()
{
    Waypoint* wp = SelectedWaypoint(m_listRoute);
    if (!wp)
        return;
    const CString price = m_editPrice.GetWindowText();
    if (!price.IsEmpty()) // an emptied price keeps the stored one
        wp->m_strPrice = price;
}
