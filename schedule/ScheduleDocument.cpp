// Sorbelin - the schedule document.
#include "ScheduleDocument.h"

// Starts a document with route "City", vehicle "Bus" and daytime "Day", no start times or
// waypoints, and both name counters at zero.
CScheduleDocument::CScheduleDocument()
{
    m_strRoute = "City";
    m_strVehicle = "Bus";
    m_strDaytime = "Day";
    m_startTimes.clear();
    m_waypoints.clear();
    m_nWaypointNameCounter = 0;
    m_nTimeNameCounter = 0;
}
