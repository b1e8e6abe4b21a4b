// The main dialog as it opens, its keyboard, and the General section.
#include "GuiTest.h"

#include <QDialog>
#include <QTimer>

using MainDialog = DialogTest;

TEST_F(MainDialog, OpensWithTheDefaults)
{
    QWidget* window = dlg->GetSafeHwnd();
    EXPECT_EQ(window->windowTitle(), "Sorbelin v1.1");
    // Equal minimum and maximum sizes are how a fixed-size window shows up in Qt.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // not resizable
    EXPECT_EQ(Combo(IDC_TYPE)->currentText(), "City");
    EXPECT_EQ(Combo(IDC_VEHICLE)->currentText(), "Bus");
    EXPECT_EQ(Combo(IDC_DAYTIME)->currentText(), "Day");
    // Only one vehicle is offered, so the Vehicle combo can only pick "Bus".
    EXPECT_EQ(Combo(IDC_VEHICLE)->count(), 1);
    QStringList daytimes;
    for (int i = 0; i < Combo(IDC_DAYTIME)->count(); ++i)
        daytimes << Combo(IDC_DAYTIME)->itemText(i);
    EXPECT_EQ(daytimes, (QStringList{"Day", "Night", "Day and Night"}));
    for (int id : {IDC_WAYPOINT_ID, IDC_TRAVEL_TIME, IDC_PRICE, IDC_START_TIME, IDC_TOTAL_TIME, IDC_LINE_NUMBER,
                   IDC_TOUR_ID, IDC_START_NAME, IDC_DESTINATION, IDC_MAP_FILE, IDC_NEXT_SCHEDULE_FILE})
        EXPECT_EQ(Text(id), "") << id;
    EXPECT_FALSE(Edit(IDC_TOTAL_TIME)->isEnabled());
    EXPECT_TRUE(Edit(IDC_MAP_FILE)->isReadOnly());
    EXPECT_TRUE(Edit(IDC_NEXT_SCHEDULE_FILE)->isReadOnly());
    EXPECT_TRUE(Item<QPushButton>(IDC_SAVE)->isEnabled());
    // Because Validate is the default button, Return in any edit runs it, as a test below shows.
    EXPECT_TRUE(Item<QPushButton>(IDC_VALIDATE)->isDefault());
    EXPECT_EQ(List(IDC_ROUTE_LIST)->Count(), 0);
    EXPECT_EQ(List(IDC_TIME_LIST)->Count(), 0);
    window->activateWindow();
    // On the offscreen platform, focus is only reported once the window is active, so the test
    // waits for that before reading focusWidget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), Edit(IDC_WAYPOINT_ID));
    EXPECT_EQ(Edit(IDC_WAYPOINT_ID)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    // Only the waypoint ID edit is centred; text edits such as Start keep left alignment.
    EXPECT_EQ(Edit(IDC_START_NAME)->alignment() & Qt::AlignHCenter, 0);
}

TEST_F(MainDialog, HasAllControlsWithAccessibleNames)
{
    QWidget* window = dlg->GetSafeHwnd();
    // Only widgets parented directly to the window are counted, so labels count but a combo box's
    // inner widgets do not.
    const int controls = static_cast<int>(window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    EXPECT_EQ(controls, 49);
    const std::pair<int, const char*> named[] = {
        {IDC_WAYPOINT_ID, "Waypoint-ID:"}, {IDC_TRAVEL_TIME, "Travel-Time:"}, {IDC_PRICE, "Price"},
        {IDC_START_TIME, "Time:"},         {IDC_TOTAL_TIME, "Total Time:"},   {IDC_TYPE, "Type"},
        {IDC_VEHICLE, "Vehicle"},          {IDC_LINE_NUMBER, "Line-Number"},  {IDC_TOUR_ID, "Tour ID"},
        {IDC_START_NAME, "Start"},         {IDC_DESTINATION, "Dest."},        {IDC_DAYTIME, "Time"},
        {IDC_ROUTE_LIST, "Route"},         {IDC_TIME_LIST, "Start Times"},
    };
    // Names are compared exactly, so punctuation matters, such as the colon on "Waypoint-ID:" and
    // its absence on "Price".
    for (const auto& [id, name] : named)
        EXPECT_EQ(Item(id)->accessibleName(), name) << id;
}

TEST_F(MainDialog, TabbingFollowsTheTemplateAndNeverReachesQuit)
{
    dlg->GetSafeHwnd()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg->GetSafeHwnd()));
    Edit(IDC_WAYPOINT_ID)->setFocus();
    const std::vector<int> watched = {IDC_WAYPOINT_ID, IDC_REMOVE_WAYPOINT, IDC_ADD_WAYPOINT, IDC_QUIT,
                                      IDC_START_TIME, IDC_TYPE, IDC_NEXT_SCHEDULE_FILE, IDC_TOTAL_TIME};
    std::vector<int> order;
    // Forty presses are more than one full round of the tab stops, so a control wrongly in the
    // cycle has a chance to appear.
    for (int i = 0; i < 40; ++i)
    {
        // Focus may rest on a child of a watched control, such as a combo's inner edit, so the
        // parent counts too. Consecutive repeats are dropped, so each visit gives one entry.
        for (int id : watched)
            if (QApplication::focusWidget() == Item(id) ||
                (QApplication::focusWidget() && QApplication::focusWidget()->parentWidget() == Item(id)))
                if (order.empty() || order.back() != id)
                    order.push_back(id);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 6),
              (std::vector<int>{IDC_WAYPOINT_ID, IDC_REMOVE_WAYPOINT, IDC_ADD_WAYPOINT, IDC_START_TIME, IDC_TYPE,
                                IDC_NEXT_SCHEDULE_FILE}));
    // Neither Quit nor the disabled Total Time ever takes focus in all forty presses.
    EXPECT_EQ(std::count(order.begin(), order.end(), IDC_QUIT), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), IDC_TOTAL_TIME), 0);
}

// Every tab stop of the window, in the template's order: enabled controls
// with WS_TABSTOP only (so neither Quit nor the disabled Total Time), and
// round again.
TEST_F(MainDialog, TabVisitsEveryTabStopInTemplateOrder)
{
    dlg->GetSafeHwnd()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg->GetSafeHwnd()));
    // There are twenty-six stops, and the last entry repeats Waypoint-ID to show that Tab wraps
    // back to the start.
    const std::vector<int> expected = {
        IDC_WAYPOINT_ID, IDC_REMOVE_WAYPOINT, IDC_ADD_WAYPOINT, IDC_REMOVE_TIME, IDC_ADD_TIME,
        IDC_LOAD,        IDC_SAVE,            IDC_START_TIME,   IDC_TRAVEL_TIME, IDC_NEW,
        IDC_PREVIEW,     IDC_ROUTE_LIST,      IDC_TIME_LIST,    IDC_VALIDATE,    IDC_TYPE,
        IDC_PRICE,       IDC_LINE_NUMBER,     IDC_START_NAME,   IDC_TOUR_ID,     IDC_VEHICLE,
        IDC_DESTINATION, IDC_MAP,             IDC_MAP_FILE,     IDC_DAYTIME,     IDC_NEXT_SCHEDULE,
        IDC_NEXT_SCHEDULE_FILE, IDC_WAYPOINT_ID};
    // Walks up from the focus widget so that a combo's inner child maps to the combo's ID; 0 means
    // focus is on none of the listed controls.
    auto focused = [&] {
        QWidget* f = QApplication::focusWidget();
        for (QWidget* w = f; w; w = w->parentWidget())
            for (int id : expected)
                if (w == dlg->GetDlgItem(id))
                    return id;
        return 0;
    };
    Edit(IDC_WAYPOINT_ID)->setFocus();
    std::vector<int> order = {focused()};
    for (size_t i = 1; i < expected.size(); ++i)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(focused());
    }
    EXPECT_EQ(order, expected);
}

TEST_F(MainDialog, EscapeEndsTheDialogWithCancel)
{
    QTest::keyClick(Edit(IDC_WAYPOINT_ID), Qt::Key_Escape);
    EXPECT_TRUE(dlg->IsEnded());
    EXPECT_EQ(dlg->Result(), IDCANCEL);
    // No prompt appears, so Escape cancels without asking.
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MainDialog, CloseBoxAndQuitEndTheDialogWithCancel)
{
    dlg->GetSafeHwnd()->close();
    EXPECT_EQ(dlg->Result(), IDCANCEL);
    // SetUp runs again to build a second dialog because the first has ended; replacing the pointer
    // releases the first.
    SetUp();
    Click(IDC_QUIT);
    EXPECT_TRUE(dlg->IsEnded());
    EXPECT_EQ(dlg->Result(), IDCANCEL);
}

TEST_F(MainDialog, EnterInAnEditRunsValidate)
{
    Edit(IDC_START_NAME)->setFocus();
    QTest::keyClick(Edit(IDC_START_NAME), Qt::Key_Return);
    ASSERT_EQ(prompt.messages.size(), 1u);
    // An empty document fails on the waypoint count, and the caption comes from the app name set
    // in SetUp.
    EXPECT_EQ(prompt.messages[0], "Invalid schedule:\n\n> there are less than 2 waypoints.");
    EXPECT_EQ(prompt.captions[0], "sorbelin");
    // A failed validation leaves the dialog open.
    EXPECT_FALSE(dlg->IsEnded());
}

using GeneralSection = DialogTest;

TEST_F(GeneralSection, ComboPicksStoreTheirTexts)
{
    Pick(IDC_TYPE, 1);
    // Picks store the item's text, not its index: index 1 gives "Cross Town" and index 2 gives
    // "Express".
    EXPECT_EQ(theApp.m_strRoute, "Cross Town");
    Pick(IDC_TYPE, 2);
    EXPECT_EQ(theApp.m_strRoute, "Express");
    Pick(IDC_DAYTIME, 1);
    EXPECT_EQ(theApp.m_strDaytime, "Night");
    // The field is first set to another value, so the pick must visibly write "Bus" back.
    theApp.m_strVehicle = "Street Car";
    Pick(IDC_VEHICLE, 0);
    EXPECT_EQ(theApp.m_strVehicle, "Bus");
}

TEST_F(GeneralSection, EditsStoreEveryKeystroke)
{
    Type(IDC_START_NAME, "Markt ");
    Type(IDC_DESTINATION, "Bahnhof");
    Type(IDC_TOUR_ID, "7");
    // The trailing space survives, so edits store their text untrimmed.
    EXPECT_EQ(theApp.m_strStartName, "Markt ");
    EXPECT_EQ(theApp.m_strDestinationName, "Bahnhof");
    EXPECT_EQ(theApp.m_strTourID, "7");
}

// Describes one path pick: the button clicked, the folder and name the scripted dialog returns,
// and the text expected in both the document and the edit.
struct PathCase
{
    int button;
    std::string folder;
    std::string name;
    std::string stored;
};

TEST_F(GeneralSection, PickedPathsAreStoredFromStrings)
{
    // The stored text starts at the first "Strings" in the path, even inside a name like
    // "MyStrings", and slashes become backslashes. A lowercase "strings" does not match, so that
    // path is kept whole with its slashes.
    const PathCase cases[] = {
        {IDC_MAP, "/sim/Strings/Maps", "line5.dds", "Strings\\Maps\\line5.dds"},
        {IDC_NEXT_SCHEDULE, "/Strings/Strings", "a.sch", "Strings\\Strings\\a.sch"},
        {IDC_MAP, "/Data/MyStrings", "b.tga", "Strings\\b.tga"},
        {IDC_MAP, "/data/strings", "c.jpg", "/data/strings/c.jpg"}, // no "Strings": the whole path
    };
    for (const PathCase& c : cases)
    {
        prompt.Choose(c.folder, c.name);
        Click(c.button);
        const bool map = c.button == IDC_MAP;
        EXPECT_EQ((map ? theApp.m_strMapFile : theApp.m_strNextScheduleFile).str(), c.stored);
        EXPECT_EQ(Text(map ? IDC_MAP_FILE : IDC_NEXT_SCHEDULE_FILE).toStdString(), c.stored);
    }
    // Requests are recorded in click order, so index 0 is the first map pick and index 1 the
    // next-schedule pick.
    const FileDialogRequest& map = prompt.requests[0];
    EXPECT_TRUE(map.bOpen);
    EXPECT_EQ(map.flags, 0x180Cu);
    // Filters are pipe-separated pairs of description and pattern ending in a double pipe, and the
    // default extensions follow the same order.
    EXPECT_EQ(map.filter, "DDS Files (*.dds)|*.dds|TGA Files (*.tga)|*.tga|JPEG Files (*.jpg)|*.jpg||");
    EXPECT_EQ(map.defExt, ".dds|.tga|.jpg");
    const FileDialogRequest& next = prompt.requests[1];
    EXPECT_EQ(next.flags, 0x1804u);
    EXPECT_EQ(next.filter, "Schedule Files (*.sch)|*.sch||");
    EXPECT_EQ(next.defExt, ".sch");
}

TEST_F(GeneralSection, CancellingAPickKeepsTheEarlierPath)
{
    prompt.Choose("/sim/Strings/Maps", "line5.dds");
    Click(IDC_MAP);
    // After Cancel, both the document field and the edit still hold the first pick.
    prompt.Cancel();
    Click(IDC_MAP);
    EXPECT_EQ(theApp.m_strMapFile, "Strings\\Maps\\line5.dds");
    EXPECT_EQ(Text(IDC_MAP_FILE), "Strings\\Maps\\line5.dds");
}

// Start-up as the program runs it: the dialog runs modally, and after Quit
// the document's lists are empty while its general texts stay.
TEST(StartUp, RunsTheDialogAndEmptiesTheListsAfterIt)
{
    ScriptedPrompt prompt;
    AfxSetPrompt(&prompt);
    static_cast<CScheduleDocument&>(theApp) = CScheduleDocument();
    theApp.m_strStartName = "Markt";
    theApp.m_nTimeNameCounter = 4;
    bool sawDialog = false;
    // InitInstance blocks in the modal loop, so the clicks are queued beforehand and run once that
    // loop starts processing events.
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<CVelmoraDlg*>(theApp.m_pMainWnd);
        ASSERT_NE(dlg, nullptr);
        sawDialog = dlg->GetSafeHwnd()->isVisible();
        QTest::mouseClick(dynamic_cast<QPushButton*>(dlg->GetDlgItem(IDC_ADD_WAYPOINT)), Qt::LeftButton);
        QTest::mouseClick(dynamic_cast<QPushButton*>(dlg->GetDlgItem(IDC_ADD_TIME)), Qt::LeftButton);
        QTest::mouseClick(dynamic_cast<QPushButton*>(dlg->GetDlgItem(IDC_QUIT)), Qt::LeftButton);
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(theApp.m_waypoints.empty());
    EXPECT_TRUE(theApp.m_startTimes.empty());
    EXPECT_EQ(theApp.m_strStartName, "Markt");
    EXPECT_EQ(theApp.m_nTimeNameCounter, 1); // set by Add on the empty list, not reset at the end
    // The main window pointer is cleared once the dialog has ended.
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(prompt.messages.empty());
    AfxSetPrompt(nullptr);
}
