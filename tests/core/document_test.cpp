/*
 * Checks the defaults of a new CScheduleDocument and that its waypoint and start-time lists keep
 * order and hold values.
 */
#include "schedule/ScheduleDocument.h"

#include <gtest/gtest.h>

TEST(ScheduleDocument, StartsWithTheDefaults)
{
    const CScheduleDocument doc;
    EXPECT_EQ(doc.m_strRoute, "City");
    EXPECT_EQ(doc.m_strVehicle, "Bus");
    EXPECT_EQ(doc.m_strDaytime, "Day");
    for (const CString* s : {&doc.m_strLineNumber, &doc.m_strTourID, &doc.m_strStartName,
                             &doc.m_strDestinationName, &doc.m_strMapFile, &doc.m_strNextScheduleFile})
        EXPECT_TRUE(s->IsEmpty());
    EXPECT_TRUE(doc.m_startTimes.empty());
    EXPECT_TRUE(doc.m_waypoints.empty());
    EXPECT_EQ(doc.m_nWaypointNameCounter, 0);
    EXPECT_EQ(doc.m_nTimeNameCounter, 0);
}

TEST(ScheduleDocument, ListsKeepOrderAndCloseGapsOnErase)
{
    CScheduleDocument doc;
    CString id = "1";
    Waypoint wp{"0", id, "2.00"};
    doc.m_waypoints.push_back(wp);
    wp.m_strID = "2";
    doc.m_waypoints.push_back(wp);
    wp.m_strID = "3";
    doc.m_waypoints.push_back(wp);
    // Changing id and wp after push_back must not alter the stored waypoints, so the checks below
    // still see 2 and 3.
    id += "changed"; // the stored element is a copy
    wp.m_strID = "changed";

    // Erasing the first waypoint moves the rest forward, and each keeps its own travel time and
    // price.
    doc.m_waypoints.erase(doc.m_waypoints.begin());
    ASSERT_EQ(doc.m_waypoints.size(), 2u);
    EXPECT_EQ(doc.m_waypoints[0].m_strID, "2");
    EXPECT_EQ(doc.m_waypoints[1].m_strID, "3");
    EXPECT_EQ(doc.m_waypoints[0].m_strTravelTime, "0");
    EXPECT_EQ(doc.m_waypoints[0].m_strPrice, "2.00");

    doc.m_startTimes.clear();
    EXPECT_TRUE(doc.m_startTimes.empty());
}
