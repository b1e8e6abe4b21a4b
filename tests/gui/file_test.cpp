// Load, Save, New, Preview File and Validate through the dialog.
#include "GuiTest.h"

#include "schedule/ScheduleWriter.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Reads in binary mode so that CRLF line ends stay as written, which the byte-for-byte comparisons
// with the writer need.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
} // namespace

class FileCommands : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; each
        // test gets its own fresh folder.
        char tmpl[] = "/tmp/sorbelin-gui-XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    void TearDown() override
    {
        // The folder is removed before the dialog is torn down; a test that took away permissions
        // restores them first.
        fs::remove_all(dir);
        DialogTest::TearDown();
    }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
        return dir + "/" + name;
    }
    void Load(const std::string& name)
    {
        // The scripted dialog answers the next file request with this folder and name, and then
        // Load asks for it.
        prompt.Choose(dir, name);
        Click(IDC_LOAD);
    }
    // A schedule that passes validation, built in the window.
    void BuildValidSchedule()
    {
        Click(IDC_ADD_TIME);
        Click(IDC_ADD_WAYPOINT);
        Click(IDC_ADD_WAYPOINT);
        // IDs and travel time are set on the document directly rather than typed. This gives two
        // distinct waypoints and a nonzero time, which the Save tests rely on passing validation.
        theApp.m_waypoints[0].m_strID = "1";
        theApp.m_waypoints[1].m_strID = "2";
        theApp.m_waypoints[1].m_strTravelTime = "5";
    }
    // Both lists and the four detail edits are empty.
    void ExpectCleared()
    {
        EXPECT_TRUE(theApp.m_waypoints.empty());
        EXPECT_TRUE(theApp.m_startTimes.empty());
        EXPECT_EQ(List(IDC_ROUTE_LIST)->Count(), 0);
        EXPECT_EQ(List(IDC_TIME_LIST)->Count(), 0);
        for (int id : {IDC_WAYPOINT_ID, IDC_TRAVEL_TIME, IDC_PRICE, IDC_START_TIME})
            EXPECT_EQ(Text(id), "") << id;
    }
    std::string dir;
};

TEST_F(FileCommands, LoadFillsTheDocumentAndTheWindow)
{
    fs::copy_file(SORBELIN_TEST_DATA "/line5.sch", dir + "/line5.sch");
    // Total Time is set by hand to show that Load leaves it alone; likewise, the waypoint name
    // counter set next stays at 10.
    Edit(IDC_TOTAL_TIME)->setText("99");
    theApp.m_nWaypointNameCounter = 10;
    Load("line5.sch");
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(theApp.m_strRoute, "Cross Town");
    EXPECT_EQ(Combo(IDC_TYPE)->currentText(), "Cross Town");
    EXPECT_EQ(Combo(IDC_DAYTIME)->currentText(), "Night");
    EXPECT_EQ(Text(IDC_START_NAME), "Markt & Hof");
    EXPECT_EQ(Text(IDC_MAP_FILE), "Strings\\Maps\\line5.dds");
    EXPECT_EQ(Text(IDC_LINE_NUMBER), "5");
    EXPECT_EQ(Labels(IDC_TIME_LIST), (std::vector<std::string>{"Time_0", "Time_1"}));
    EXPECT_EQ(Labels(IDC_ROUTE_LIST), (std::vector<std::string>{"Waypoint_0", "Waypoint_1", "Waypoint_2"}));
    EXPECT_EQ(dlg->m_listRoute.GetCurSel(), -1);
    EXPECT_EQ(Text(IDC_TOTAL_TIME), "99");
    EXPECT_EQ(theApp.m_nWaypointNameCounter, 10);
    EXPECT_TRUE(Item<QPushButton>(IDC_SAVE)->isEnabled());
    const FileDialogRequest& request = prompt.requests.at(0);
    EXPECT_TRUE(request.bOpen);
    // The Load request's flags, filter and extension differ from those of the map and Save
    // requests.
    EXPECT_EQ(request.flags, 0x1004u);
    EXPECT_EQ(request.filter, "sch Files (*.sch)|*.sch||");
    EXPECT_EQ(request.defExt, ".sch");
    // Saving the unchanged schedule writes the file's own bytes again.
    prompt.Choose(dir, "copy.sch");
    Click(IDC_SAVE);
    // An unchanged loaded schedule saves to identical bytes, so this file round-trips exactly.
    EXPECT_EQ(ReadBytes(dir + "/copy.sch"), ReadBytes(dir + "/line5.sch"));
    // Nothing selected: Remove and typing change nothing.
    Click(IDC_REMOVE_WAYPOINT);
    Type(IDC_WAYPOINT_ID, "1");
    EXPECT_EQ(theApp.m_waypoints.size(), 3u);
    // With no row selected, typing in the ID edit leaves the first waypoint's ID, read from the
    // file, untouched.
    EXPECT_EQ(theApp.m_waypoints[0].m_strID, "4");
    ClickRow(IDC_ROUTE_LIST, 2);
    // Selecting a row fills Total Time, which Load itself left at "99".
    EXPECT_EQ(Text(IDC_TOTAL_TIME), "15");
}

TEST_F(FileCommands, VehicleDecidesTheSaveButton)
{
    // Builds a minimal file with one time and two empty nodes around the General attributes under
    // test.
    const auto general = [](const std::string& attrs) {
        return "<Root><General " + attrs + "/><Time value=\"1\"/><Node/><Node/></Root>";
    };
    Write("trolley.sch", general("Vehicle=\"Trolley Bus\" Route=\"Tram\""));
    Load("trolley.sch");
    // Save is enabled only for the exact vehicle text "Bus". "Trolley Bus" here, lowercase "bus"
    // below and a General with no Vehicle all disable it.
    EXPECT_FALSE(Item<QPushButton>(IDC_SAVE)->isEnabled());
    EXPECT_EQ(Combo(IDC_VEHICLE)->currentText(), "Trolley Bus");
    // An unknown vehicle is shown as combo text with no selected item. The unknown route "Tram" is
    // stored, but the Type combo falls back to its first item.
    EXPECT_EQ(dlg->m_comboVehicle.GetCurSel(), -1);
    EXPECT_EQ(theApp.m_strRoute, "Tram");
    EXPECT_EQ(dlg->m_comboType.GetCurSel(), 0);
    Click(IDC_NEW);
    // New keeps the general texts, vehicle included, so Save stays disabled.
    EXPECT_FALSE(Item<QPushButton>(IDC_SAVE)->isEnabled());
    Write("noGeneral.sch", "<Root><Time value=\"1\"/></Root>");
    Load("noGeneral.sch");
    EXPECT_FALSE(Item<QPushButton>(IDC_SAVE)->isEnabled());
    // A file without General leaves the earlier vehicle in place.
    EXPECT_EQ(theApp.m_strVehicle, "Trolley Bus");
    Write("bus.sch", general("Vehicle=\"bus\""));
    Load("bus.sch");
    EXPECT_FALSE(Item<QPushButton>(IDC_SAVE)->isEnabled());
    Write("Bus.sch", general("Vehicle=\"Bus\""));
    Load("Bus.sch");
    EXPECT_TRUE(Item<QPushButton>(IDC_SAVE)->isEnabled());
    Write("bare.sch", "<Root><General/></Root>");
    Load("bare.sch");
    EXPECT_FALSE(Item<QPushButton>(IDC_SAVE)->isEnabled());
    EXPECT_EQ(theApp.m_strDaytime, "");
    // An absent Daytime is stored as empty text, while the combo still shows its first item.
    EXPECT_EQ(Combo(IDC_DAYTIME)->currentText(), "Day");
}

TEST_F(FileCommands, StartTimesComeBeforeWaypointsWhateverTheOrder)
{
    Write("mixed.sch", "<Root><Time value=\"a\"/><Node ID=\"1\"/><Time value=\"b\"/></Root>");
    Load("mixed.sch");
    // Start times are taken from all Time elements ahead of any waypoint, in their own file order.
    EXPECT_EQ(theApp.m_startTimes, (std::vector<CString>{"a", "b"}));
    EXPECT_EQ(Labels(IDC_TIME_LIST), (std::vector<std::string>{"Time_0", "Time_1"}));
    EXPECT_EQ(Labels(IDC_ROUTE_LIST), (std::vector<std::string>{"Waypoint_0"}));
}

TEST_F(FileCommands, AFileThatCannotBeReadTakesNothing)
{
    Type(IDC_START_NAME, "kept");
    Click(IDC_ADD_TIME);
    const std::string broken = Write("broken.sch", "<Root><General Route=\"Express\"/><Node ID=\"1\">");
    // An unparsable file, a missing file and an empty name all give the same message, with the
    // path built as folder plus "/" plus name.
    for (const std::string& name : {std::string("broken.sch"), std::string("missing.sch"), std::string()})
    {
        prompt.messages.clear();
        Load(name);
        const std::string path = dir + "/" + name;
        ASSERT_EQ(prompt.messages.size(), 1u) << name;
        EXPECT_EQ(prompt.messages[0], "Could not open:\n\"" + path + "\"");
        EXPECT_EQ(theApp.m_strRoute, "City");
        EXPECT_EQ(theApp.m_strStartName, "kept");
        // General fields keep their earlier values, even the "Express" route of the broken file.
        // The start time added above is gone even though nothing was read.
        EXPECT_TRUE(theApp.m_startTimes.empty());
    }
    Write("other.sch", "<root><General Route=\"Express\"/></root>");
    prompt.messages.clear();
    Load("other.sch");
    // A lowercase "root" element gives no message but also yields nothing, so the route stays
    // "City".
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(theApp.m_strRoute, "City");
}

TEST_F(FileCommands, CancelledLoadLeavesTheScheduleCleared)
{
    Click(IDC_ADD_WAYPOINT);
    Click(IDC_ADD_TIME);
    Type(IDC_LINE_NUMBER, "7");
    prompt.Cancel();
    // Cancelling the file dialog still empties both lists and the detail edits, while general
    // fields such as the line number stay.
    Click(IDC_LOAD);
    ExpectCleared();
    EXPECT_EQ(Text(IDC_LINE_NUMBER), "7");
}

TEST_F(FileCommands, NewEmptiesTheListsAndKeepsTheRest)
{
    Click(IDC_ADD_WAYPOINT);
    Click(IDC_ADD_WAYPOINT);
    Click(IDC_REMOVE_WAYPOINT);
    Click(IDC_ADD_TIME);
    ClickRow(IDC_ROUTE_LIST, 0);
    Type(IDC_START_NAME, "Markt");
    const QString total = Text(IDC_TOTAL_TIME);
    Click(IDC_NEW);
    ExpectCleared();
    EXPECT_EQ(theApp.m_strStartName, "Markt");
    EXPECT_EQ(Text(IDC_TOTAL_TIME), total);
    // The counter is not reset by the removal or by New: two adds leave it at 2.
    EXPECT_EQ(theApp.m_nWaypointNameCounter, 2);
}

TEST_F(FileCommands, SaveValidatesThenReplacesTheFileWhole)
{
    Click(IDC_SAVE);
    // Validation runs before the file dialog, so a failing schedule never asks for a name.
    EXPECT_TRUE(prompt.requests.empty()); // validation failed: no file dialog
    ASSERT_EQ(prompt.messages.size(), 1u);

    BuildValidSchedule();
    // The old 10000-byte content is longer than the output, so an equal read-back shows the file
    // was replaced whole rather than overwritten at its start.
    const std::string target = Write("out.sch", std::string(10000, 'x'));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    prompt.Choose(dir, "out.sch");
    Click(IDC_SAVE);
    EXPECT_EQ(ReadBytes(target), BuildScheduleText().str());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const FileDialogRequest& request = prompt.requests.back();
    EXPECT_FALSE(request.bOpen);
    EXPECT_EQ(request.flags, 0x0006u);
    EXPECT_EQ(request.defExt, ".sch");
    // The one message is still the validation failure from the start of the test.
    EXPECT_EQ(prompt.messages.size(), 1u); // a successful save says nothing
    EXPECT_TRUE(prompt.errors.empty());
    // Saving again gives the same bytes.
    prompt.Choose(dir, "out.sch");
    Click(IDC_SAVE);
    EXPECT_EQ(ReadBytes(target), BuildScheduleText().str());
    EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), "out.sch"); // no leftovers
}

// A name that is a pipe, not a file, is replaced like any other: Save never
// waits for someone at the pipe's other end.
TEST_F(FileCommands, SaveOverAPipeDoesNotWait)
{
    BuildValidSchedule();
    const std::string target = dir + "/pipe.sch";
    // Opening a named pipe for writing blocks until a reader arrives. A regular file in its place
    // shows that Save replaced the name rather than writing into it.
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    prompt.Choose(dir, "pipe.sch");
    Click(IDC_SAVE);
    EXPECT_TRUE(fs::is_regular_file(target));
    EXPECT_EQ(ReadBytes(target), BuildScheduleText().str());
}

TEST_F(FileCommands, AFailedSaveReportsTheFileAndChangesNothing)
{
    BuildValidSchedule();
    fs::create_directory(dir + "/folder.sch");
    // A folder that does not exist and a directory holding the target name each fail with one
    // error that names the path.
    for (const auto& [folder, name] : {std::pair{dir + "/missing", std::string("a.sch")},
                                       std::pair{dir, std::string("folder.sch")}})
    {
        prompt.errors.clear();
        prompt.Choose(folder, name);
        Click(IDC_SAVE);
        ASSERT_EQ(prompt.errors.size(), 1u) << name;
        EXPECT_NE(prompt.errors[0].find("Could not save \"" + folder + "/" + name + "\""), std::string::npos)
            << prompt.errors[0];
        EXPECT_FALSE(dlg->IsEnded());
    }
    // A failed save creates no folder, leaves the directory as it was, and keeps the document's
    // two waypoints.
    EXPECT_FALSE(fs::exists(dir + "/missing"));
    EXPECT_TRUE(fs::is_directory(dir + "/folder.sch"));
    EXPECT_EQ(theApp.m_waypoints.size(), 2u);
}

// Where no new file can take the target's place, Save overwrites the
// target itself: a file with a second name (hard link) keeps both names,
// and a writable file in a folder that takes no new files is written.
TEST_F(FileCommands, SaveOverwritesInPlaceWhereNoNewFileCanBeMade)
{
    BuildValidSchedule();
    const std::string target = Write("linked.sch", "old");
    fs::create_hard_link(target, dir + "/other-name.sch");
    prompt.Choose(dir, "linked.sch");
    Click(IDC_SAVE);
    EXPECT_TRUE(prompt.errors.empty());
    // The other name sees the new bytes and the link count stays at 2, so the shared file was
    // written in place.
    EXPECT_EQ(ReadBytes(dir + "/other-name.sch"), BuildScheduleText().str());
    EXPECT_EQ(fs::hard_link_count(target), 2u);

    const std::string folder = dir + "/closed";
    fs::create_directory(folder);
    const std::string inside = folder + "/line.sch";
    std::ofstream(inside) << "old";
    // A folder that takes no new files: without write permission, or, for
    // root, whom permissions do not stop, immutable.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // For a non-root user, removing write permission is enough; root needs the immutable
    // attribute, and the test skips where chattr fails.
    bool closed = ::geteuid() != 0;
    if (!closed)
        closed = std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) == 0;
    if (closed)
    {
        prompt.Choose(folder, "line.sch");
        Click(IDC_SAVE);
        EXPECT_TRUE(prompt.errors.empty()) << prompt.errors.front();
        EXPECT_EQ(ReadBytes(inside), BuildScheduleText().str());
        // Only the target remains in the closed folder, so no temporary file was left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        if (::geteuid() == 0)
            std::system(("chattr -i '" + folder + "'").c_str());
    }
    // Permissions are restored so that TearDown can remove the folder.
    fs::permissions(folder, fs::perms::owner_all);
    if (!closed)
        GTEST_SKIP() << "no folder could be closed to new files here";
}

TEST_F(FileCommands, PreviewShowsWhatSaveWrites)
{
    Click(IDC_PREVIEW);
    ASSERT_EQ(prompt.messages.size(), 1u);
    // The preview shows the writer's text for a default document, the same 182 bytes counted in
    // the writer test.
    EXPECT_EQ(prompt.messages[0], BuildScheduleText(CScheduleDocument()).str());
    EXPECT_EQ(prompt.messages[0].size(), 182u);
}

TEST_F(FileCommands, DroppedFilesAndTheCommandLineLoadAsLoadDoes)
{
    fs::copy_file(SORBELIN_TEST_DATA "/line5.sch", dir + "/line5.sch");
    Click(IDC_ADD_TIME);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir + "/line5.sch"))});
    QWidget* window = dlg->GetSafeHwnd();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    // The window must accept the drag before a drop is delivered.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    // The dropped file's two start times replace the one added above.
    EXPECT_EQ(Labels(IDC_TIME_LIST), (std::vector<std::string>{"Time_0", "Time_1"}));
    EXPECT_EQ(theApp.m_strRoute, "Cross Town");

    // Opening by path reports a missing file with Load's message and leaves the lists empty.
    dlg->OpenScheduleFile((dir + "/missing.sch").c_str());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0], "Could not open:\n\"" + dir + "/missing.sch\"");
    EXPECT_TRUE(theApp.m_startTimes.empty());
}
