// Sorbelin - the schedule document.
//
// One tour of one line: nine general texts, the start times and the route.
// Every value is held as the text typed or read; nothing is converted.
#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <vector>

// One stop of the route. Plain value: copying copies the three texts.
struct Waypoint
{
    CString m_strTravelTime; // minutes from the previous waypoint
    CString m_strID;         // waypoint id
    CString m_strPrice;      // price
};

// The document's fields, in the order in which the file writes its general
// data. The application object holds the one document of the editor;
// command-line tools hold their own.
class CScheduleDocument
{
public:
    CScheduleDocument();

    CString m_strRoute;
    CString m_strVehicle;
    CString m_strLineNumber;
    CString m_strTourID;
    CString m_strStartName;
    CString m_strDestinationName;
    CString m_strMapFile;
    CString m_strNextScheduleFile;
    CString m_strDaytime;
    std::vector<CString> m_startTimes;
    std::vector<Waypoint> m_waypoints;
    int32_t m_nWaypointNameCounter;
    int32_t m_nTimeNameCounter;
};
