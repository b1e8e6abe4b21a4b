// Editing the route and the start times through the dialog, validation
// and the Total Time field.
#include "GuiTest.h"

using RouteList = DialogTest;

TEST_F(RouteList, WorkedSequenceGivesItsNamesAndCounters)
{
    struct Step
    {
        // Only the value "add" clicks Add; "remove" clicks Remove on whatever the previous click
        // left selected, and any other value clicks row 0 first and then Remove. The value itself
        // is used only to label failure messages.
        const char* action; // "add", "remove", or a label to select before removing
        // These are the route list's labels expected after the step, in order. Their count is also
        // the number of waypoints the document must hold.
        std::vector<std::string> after;
        int counter;
    } steps[] = {
        {"add", {"Waypoint_0"}, 0},
        {"add", {"Waypoint_0", "Waypoint_1"}, 0},
        {"Waypoint_0", {"Waypoint_1"}, 2},
        {"add", {"Waypoint_1", "Waypoint_2"}, 3},
        {"remove", {"Waypoint_1"}, 3},
        {"remove", {}, 3},
        {"add", {"Waypoint_0"}, 1},
        {"add", {"Waypoint_0", "Waypoint_1"}, 1},
    };
    for (const Step& s : steps)
    {
        // The action is copied into a std::string so that == compares text rather than pointers.
        const std::string action = s.action;
        if (action == "add")
            Click(IDC_ADD_WAYPOINT);
        else
        {
            if (action != "remove")
                ClickRow(IDC_ROUTE_LIST, 0);
            Click(IDC_REMOVE_WAYPOINT);
        }
        // Streaming the action names the failing step in the message.
        EXPECT_EQ(Labels(IDC_ROUTE_LIST), s.after) << action;
        EXPECT_EQ(theApp.m_nWaypointNameCounter, s.counter) << action;
        // The document's waypoint vector must stay as long as the list, one entry per row.
        EXPECT_EQ(theApp.m_waypoints.size(), s.after.size());
    }
}

TEST_F(RouteList, AddSelectsAndShowsTheNewWaypoint)
{
    // The counter is preset to 5 to show that an add on an empty list still names Waypoint_0 and
    // sets the counter to 1.
    theApp.m_nWaypointNameCounter = 5;
    // Total Time is set first because an add does not recompute it, so it still reads 42
    // afterwards.
    Edit(IDC_TOTAL_TIME)->setText("42");
    Click(IDC_ADD_WAYPOINT);
    EXPECT_EQ(Labels(IDC_ROUTE_LIST), (std::vector<std::string>{"Waypoint_0"}));
    EXPECT_EQ(theApp.m_nWaypointNameCounter, 1);
    EXPECT_EQ(dlg->m_listRoute.GetCurSel(), 0);
    // A new waypoint is both shown and stored with ID -1, travel time 0 and price 2.00.
    EXPECT_EQ(Text(IDC_WAYPOINT_ID), "-1");
    EXPECT_EQ(Text(IDC_TRAVEL_TIME), "0");
    EXPECT_EQ(Text(IDC_PRICE), "2.00");
    EXPECT_EQ(Text(IDC_TOTAL_TIME), "42");
    const Waypoint& wp = theApp.m_waypoints.at(0);
    EXPECT_EQ(wp.m_strID, "-1");
    EXPECT_EQ(wp.m_strTravelTime, "0");
    EXPECT_EQ(wp.m_strPrice, "2.00");
}

TEST_F(RouteList, RemoveSelectsTheLastItemAndLeavesTheEditsAlone)
{
    for (int i = 0; i < 3; ++i)
        Click(IDC_ADD_WAYPOINT);
    for (int i = 0; i < 3; ++i)
        theApp.m_waypoints[static_cast<size_t>(i)].m_strID = FormatDecimal(10 + i);
    // Clicking row 0 loads its ID, 10, into the ID edit.
    ClickRow(IDC_ROUTE_LIST, 0);
    Click(IDC_REMOVE_WAYPOINT);
    EXPECT_EQ(Labels(IDC_ROUTE_LIST), (std::vector<std::string>{"Waypoint_1", "Waypoint_2"}));
    // After removing row 0 of three, the selection is index 1, the last of the two rows left, not
    // the neighbour at 0.
    EXPECT_EQ(dlg->m_listRoute.GetCurSel(), 1);
    EXPECT_EQ(theApp.m_waypoints[0].m_strID, "11");
    EXPECT_EQ(theApp.m_waypoints[1].m_strID, "12");
    EXPECT_EQ(Text(IDC_WAYPOINT_ID), "10"); // the removed waypoint's, still shown
    // Typing now stores the edit's whole text into the selected last item.
    Type(IDC_WAYPOINT_ID, "5");
    // The shown "10" plus the typed "5" gives "105", which replaces item 1's "12".
    EXPECT_EQ(theApp.m_waypoints[1].m_strID, "105");
    EXPECT_EQ(theApp.m_waypoints[0].m_strID, "11");
}

TEST_F(RouteList, NothingIsStoredWithoutASelection)
{
    Click(IDC_ADD_WAYPOINT);
    Click(IDC_REMOVE_WAYPOINT);
    // Removing the only waypoint leaves no selection.
    EXPECT_EQ(dlg->m_listRoute.GetCurSel(), -1);
    Type(IDC_WAYPOINT_ID, "1");
    Type(IDC_PRICE, "3");
    // With no selection, typing neither changes nor adds a waypoint.
    EXPECT_TRUE(theApp.m_waypoints.empty());
    // Items without a selection, as after a load.
    dlg->m_listRoute.AddString("Waypoint_0");
    theApp.m_waypoints.push_back({"5", "4", "1.00"});
    // With a row present but none selected, Remove takes nothing away, and typing "2" changes no
    // stored value.
    Click(IDC_REMOVE_WAYPOINT);
    Type(IDC_WAYPOINT_ID, "2");
    EXPECT_EQ(theApp.m_waypoints.size(), 1u);
    EXPECT_EQ(theApp.m_waypoints[0].m_strID, "4");
}

TEST_F(RouteList, FirstWaypointsTravelTimeCannotBeChanged)
{
    Click(IDC_ADD_WAYPOINT);
    Click(IDC_ADD_WAYPOINT);
    ClickRow(IDC_ROUTE_LIST, 0);
    // Erasing the first waypoint's "0" and typing 7 changes only the edit, while the stored travel
    // time stays "0".
    Erase(IDC_TRAVEL_TIME, 1);
    Type(IDC_TRAVEL_TIME, "7");
    EXPECT_EQ(Text(IDC_TRAVEL_TIME), "7");
    EXPECT_EQ(theApp.m_waypoints[0].m_strTravelTime, "0");
    ClickRow(IDC_ROUTE_LIST, 1);
    Erase(IDC_TRAVEL_TIME, 1);
    Type(IDC_TRAVEL_TIME, "1");
    EXPECT_EQ(theApp.m_waypoints[1].m_strTravelTime, "1");
    Type(IDC_TRAVEL_TIME, "2");
    // Each keystroke is stored: "1" and then "2" give "12".
    EXPECT_EQ(theApp.m_waypoints[1].m_strTravelTime, "12");
    ClickRow(IDC_ROUTE_LIST, 0);
    // Selecting row 0 again reloads its stored "0", dropping the "7" that was shown.
    EXPECT_EQ(Text(IDC_TRAVEL_TIME), "0");
}

TEST_F(RouteList, AnEmptiedPriceIsNotStoredButAnEmptiedIDIs)
{
    Click(IDC_ADD_WAYPOINT);
    std::vector<std::string> stored;
    // Erasing "2.00" one character at a time stores "2.0", then "2.", then "2". The fourth erase
    // empties the edit but leaves "2" stored.
    for (int i = 0; i < 4; ++i)
    {
        Erase(IDC_PRICE, 1);
        stored.push_back(theApp.m_waypoints[0].m_strPrice.str());
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"2.0", "2.", "2", "2"}));
    // Erasing both characters of "-1" does store the empty ID.
    Erase(IDC_WAYPOINT_ID, 2);
    EXPECT_EQ(theApp.m_waypoints[0].m_strID, "");
}

TEST_F(RouteList, SelectingShowsTheTotalAndChangesNothing)
{
    for (int i = 0; i < 3; ++i)
        Click(IDC_ADD_WAYPOINT);
    // With travel times 0, 15 and 10, selecting row 2 shows a total of 25.
    theApp.m_waypoints[1].m_strTravelTime = "15";
    theApp.m_waypoints[2].m_strTravelTime = "10";
    ClickRow(IDC_ROUTE_LIST, 2);
    EXPECT_EQ(Text(IDC_TOTAL_TIME), "25");
    // A changed travel time shows in the total only at the next selection.
    Erase(IDC_TRAVEL_TIME, 2);
    Type(IDC_TRAVEL_TIME, "20");
    EXPECT_EQ(Text(IDC_TOTAL_TIME), "25");
    const CString before = theApp.m_waypoints[1].m_strID;
    // Row 2's travel time is now "20", so this selection shows 0 + 15 + 20 = 35.
    ClickRow(IDC_ROUTE_LIST, 1);
    EXPECT_EQ(Text(IDC_TOTAL_TIME), "35");
    EXPECT_EQ(theApp.m_waypoints[1].m_strID, before);
    // Selecting loads the edits without writing them back, so row 1 keeps its ID and its "15".
    EXPECT_EQ(theApp.m_waypoints[1].m_strTravelTime, "15");
}

TEST_F(RouteList, NamesAfterAnExistingRouteContinueFromTheCounter)
{
    // Rows and waypoints are added directly, as a load would, and the counter is left untouched.
    for (const char* label : {"Waypoint_0", "Waypoint_1", "Waypoint_2"})
    {
        dlg->m_listRoute.AddString(label);
        theApp.m_waypoints.push_back({"1", "1", "2.00"});
    }
    Click(IDC_ADD_WAYPOINT);
    // With the counter not above the four-item count, the new name takes the three-item count:
    // Waypoint_3.
    EXPECT_EQ(Labels(IDC_ROUTE_LIST).back(), "Waypoint_3");
    theApp.m_nWaypointNameCounter = 10;
    Click(IDC_ADD_WAYPOINT);
    // The counter 10 is above the item count, so it names the waypoint and then rises to 11.
    EXPECT_EQ(Labels(IDC_ROUTE_LIST).back(), "Waypoint_10");
    EXPECT_EQ(theApp.m_nWaypointNameCounter, 11);
}

using StartTimeList = DialogTest;

TEST_F(StartTimeList, WorkedSequenceGivesItsNamesAndCounters)
{
    auto add = [&] { Click(IDC_ADD_TIME); };
    add();
    add();
    add();
    EXPECT_EQ(Labels(IDC_TIME_LIST), (std::vector<std::string>{"Time_0", "Time_1", "Time_2"}));
    EXPECT_EQ(theApp.m_nTimeNameCounter, 0);
    // Removing the middle row of three leaves Time_0 and Time_2, selects index 1 and sets the
    // counter to 3.
    ClickRow(IDC_TIME_LIST, 1);
    Click(IDC_REMOVE_TIME);
    EXPECT_EQ(Labels(IDC_TIME_LIST), (std::vector<std::string>{"Time_0", "Time_2"}));
    EXPECT_EQ(dlg->m_listTimes.GetCurSel(), 1);
    EXPECT_EQ(theApp.m_nTimeNameCounter, 3);
    // The counter 3 names Time_3 and rises to 4.
    add();
    EXPECT_EQ(Labels(IDC_TIME_LIST), (std::vector<std::string>{"Time_0", "Time_2", "Time_3"}));
    EXPECT_EQ(theApp.m_nTimeNameCounter, 4);
    for (int i = 0; i < 3; ++i)
        Click(IDC_REMOVE_TIME);
    EXPECT_TRUE(Labels(IDC_TIME_LIST).empty());
    EXPECT_EQ(theApp.m_nTimeNameCounter, 4);
    // On an empty list, Add restarts at Time_0 with the counter 1. The next add then names Time_1
    // and leaves the counter at 1.
    add();
    EXPECT_EQ(theApp.m_nTimeNameCounter, 1);
    add();
    EXPECT_EQ(Labels(IDC_TIME_LIST), (std::vector<std::string>{"Time_0", "Time_1"}));
    EXPECT_EQ(theApp.m_nTimeNameCounter, 1);
    // Each new start time is stored as 12.00, and the route stays empty.
    EXPECT_EQ(theApp.m_startTimes, (std::vector<CString>{"12.00", "12.00"}));
    EXPECT_TRUE(theApp.m_waypoints.empty());
    EXPECT_TRUE(Labels(IDC_ROUTE_LIST).empty());
}

TEST_F(StartTimeList, TypingStoresEachKeystrokeIntoTheSelectedTime)
{
    Click(IDC_ADD_TIME);
    Click(IDC_ADD_TIME);
    ClickRow(IDC_TIME_LIST, 0);
    // Five erasures remove all of "12.00", and the empty text is stored.
    Erase(IDC_START_TIME, 5);
    EXPECT_EQ(theApp.m_startTimes[0], "");
    std::vector<std::string> stored;
    for (const char* key : {"8", ".", "3", "0"})
    {
        Type(IDC_START_TIME, key);
        stored.push_back(theApp.m_startTimes[0].str());
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"8", "8.", "8.3", "8.30"}));
    EXPECT_EQ(theApp.m_startTimes[1], "12.00");
    ClickRow(IDC_TIME_LIST, 1);
    EXPECT_EQ(Text(IDC_START_TIME), "12.00");
}

TEST_F(StartTimeList, NothingIsStoredWithoutASelection)
{
    // An add on an empty list resets the preset 7 to 1. After the remove nothing is selected, so
    // the typed 9 is not stored.
    theApp.m_nTimeNameCounter = 7;
    Click(IDC_ADD_TIME);
    EXPECT_EQ(theApp.m_nTimeNameCounter, 1);
    Click(IDC_REMOVE_TIME);
    Type(IDC_START_TIME, "9");
    EXPECT_TRUE(theApp.m_startTimes.empty());
}

using Validate = DialogTest;

TEST_F(Validate, ReportsTheFirstProblemNamingTheRouteListsLabel)
{
    // The empty schedule fails first on the waypoint count.
    Click(IDC_VALIDATE);
    Click(IDC_ADD_TIME);
    for (int i = 0; i < 3; ++i)
        Click(IDC_ADD_WAYPOINT);
    ClickRow(IDC_ROUTE_LIST, 0);
    Click(IDC_REMOVE_WAYPOINT); // the route list now reads Waypoint_1, Waypoint_2
    Click(IDC_VALIDATE);        // Waypoint_1 still has the new id -1
    theApp.m_waypoints[0].m_strID = "1";
    theApp.m_waypoints[1].m_strID = "2";
    // With valid IDs, the second waypoint's zero travel time is reported, while the first
    // waypoint's zero is not.
    Click(IDC_VALIDATE); // the second waypoint's travel time is 0
    theApp.m_waypoints[1].m_strTravelTime = "5";
    Click(IDC_VALIDATE);
    // The second message names Waypoint_1, the label of the first row, rather than its position.
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{
                                   "Invalid schedule:\n\n> there are less than 2 waypoints.",
                                   "Invalid schedule:\n\n>Waypoint_1 has an invalid ID\n> ID < 0",
                                   "Invalid schedule:\n\n>Waypoint_2 has zero travel time",
                                   "The schedule is valid!",
                               }));
}
