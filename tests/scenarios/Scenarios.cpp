// Sorbelin tests: the table of user scenarios and its runner.
#include "scenarios/Scenarios.h"

#include "app/VelmoraApp.h"
#include "dialog/VelmoraDlg.h"
#include "platform/FileDialog.h"
#include "schedule/ScheduleWriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace
{
using G = Gesture;

// A complete schedule with CR LF line ends, an escaped ampersand, two start times and three
// waypoints; the last scenario writes it to a file and loads it, so the saved result can be
// compared with a known input.
const char kLine5[] =
    "<?xml version=\"1.0\" ?>\r\n<Root>\r\n"
    "   <General Route=\"Cross Town\" Vehicle=\"Bus\" LineNumber=\"5\" TourID=\"12\" "
    "StartName=\"Markt &amp; Hof\" DestinationName=\"Bahnhof\" MapFile=\"Strings\\Maps\\line5.dds\" "
    "NextScheduleFile=\"Strings\\Schedules\\5b.sch\" Daytime=\"Night\"/>\r\n"
    "   <Time value=\"06.15\"/>\r\n"
    "   <Time value=\"07.15\"/>\r\n"
    "   <Node ID=\"4\" TravelTime=\"0\" Price=\"2.00\"/>\r\n"
    "   <Node ID=\"5\" TravelTime=\"5\" Price=\"2.50\"/>\r\n"
    "   <Node ID=\"6\" TravelTime=\"10\" Price=\"3.00\"/>\r\n"
    "</Root>\r\n";

// Values longer than any field shows, a name of 40,000 characters among them.
std::string LongFile()
{
    // The first + joins a const char* and a std::string, so every later + appends to a
    // std::string. The file holds a start name of 40,000 bytes, a start time of 100 digits, a node
    // ID of 300 digits and a destination with multibyte UTF-8. Show reduces these to a byte count
    // and a hash in each line.
    return "<?xml version=\"1.0\" ?>\r\n<Root>\r\n"
           "   <General Route=\"Tram\" Vehicle=\"Bus\" LineNumber=\"1234567890\" TourID=\"123\" StartName=\"" +
           std::string(40000, 'S') +
           "\" DestinationName=\"D\xC3\xBCren \xE2\x82\xAC\" MapFile=\"\" NextScheduleFile=\"\" Daytime=\"Day\"/>\r\n"
           "   <Time value=\"" + std::string(100, '9') + "\"/>\r\n"
           "   <Node ID=\"" + std::string(300, '7') + "\" TravelTime=\"5\" Price=\"2\"/>\r\n</Root>\r\n";
}

// Step's constructor defaults control and item to 0 and text to empty, so {G::Click, IDC_ADD_TIME}
// has index 0 and {G::Save} has neither control nor item. Steps run in order, each on the state
// the previous one left. UserScenarios is the only caller, and it calls this once.
std::vector<Scenario> MakeScenarios()
{
    // Save comes twice here. The first is straight after Preview. The second follows the Replace
    // steps that give both waypoints an ID, and the travel time and price of the second, and then
    // Validate. Each Save line records whether its file matches the writer's text.
    return {
        {"the worked example, built by clicks, previewed, completed and saved",
         {{G::Pick, IDC_TYPE, 2}, {G::Pick, IDC_DAYTIME, 1}, {G::Click, IDC_ADD_TIME},
          {G::Click, IDC_ADD_WAYPOINT}, {G::Click, IDC_ADD_WAYPOINT}, {G::Click, IDC_PREVIEW}, {G::Save},
          {G::ClickItem, IDC_ROUTE_LIST, 0}, {G::Replace, IDC_WAYPOINT_ID, 0, "10"},
          {G::ClickItem, IDC_ROUTE_LIST, 1}, {G::Replace, IDC_WAYPOINT_ID, 0, "11"},
          {G::Replace, IDC_TRAVEL_TIME, 0, "4"}, {G::Replace, IDC_PRICE, 0, "1.20"}, {G::Click, IDC_VALIDATE},
          {G::Save}}},
        {"route: add, select by click, edit the details",
         {{G::Click, IDC_ADD_WAYPOINT}, {G::Click, IDC_ADD_WAYPOINT}, {G::Click, IDC_ADD_WAYPOINT},
          {G::ClickItem, IDC_ROUTE_LIST, 1}, {G::Type, IDC_WAYPOINT_ID, 0, "42"}, {G::Type, IDC_TRAVEL_TIME, 0, "7"},
          {G::Type, IDC_PRICE, 0, "1.50"}, {G::ClickItem, IDC_ROUTE_LIST, 2}, {G::Type, IDC_TRAVEL_TIME, 0, "13"},
          {G::ClickItem, IDC_ROUTE_LIST, 1}}},
        {"route: remove the selected waypoint, then with none selected",
         {{G::Click, IDC_ADD_WAYPOINT}, {G::Click, IDC_ADD_WAYPOINT}, {G::Click, IDC_ADD_WAYPOINT},
          {G::ClickItem, IDC_ROUTE_LIST, 1}, {G::Click, IDC_REMOVE_WAYPOINT}, {G::Click, IDC_REMOVE_WAYPOINT},
          {G::ClickItem, IDC_ROUTE_LIST, 1}, {G::Type, IDC_WAYPOINT_ID, 0, "9"}}},
        {"lists: clicks below the items, right clicks and Ctrl+clicks",
         {{G::Click, IDC_ADD_WAYPOINT}, {G::Click, IDC_ADD_WAYPOINT}, {G::ClickItem, IDC_ROUTE_LIST, 0},
          {G::ClickBelow, IDC_ROUTE_LIST}, {G::RightClickItem, IDC_ROUTE_LIST, 1},
          {G::CtrlClickItem, IDC_ROUTE_LIST, 0}, {G::Type, IDC_WAYPOINT_ID, 0, "5"}, {G::Click, IDC_ADD_TIME},
          {G::ClickItem, IDC_TIME_LIST, 0}, {G::ClickBelow, IDC_TIME_LIST}, {G::CtrlClickItem, IDC_TIME_LIST, 0},
          {G::Type, IDC_START_TIME, 0, "08.15"}}},
        {"start times: add, select, type",
         {{G::Click, IDC_ADD_TIME}, {G::Click, IDC_ADD_TIME}, {G::ClickItem, IDC_TIME_LIST, 0},
          {G::Type, IDC_START_TIME, 0, "06.30"}, {G::ClickItem, IDC_TIME_LIST, 1}, {G::Type, IDC_START_TIME, 0, "7x"},
          {G::Click, IDC_REMOVE_TIME}, {G::ClickItem, IDC_TIME_LIST, 0}}},
        {"number fields refuse typed letters and keep their limits",
         {{G::Click, IDC_ADD_WAYPOINT}, {G::ClickItem, IDC_ROUTE_LIST, 0}, {G::Type, IDC_WAYPOINT_ID, 0, "a1b2"},
          {G::Type, IDC_TRAVEL_TIME, 0, "-3"}, {G::Type, IDC_LINE_NUMBER, 0, "12345"},
          {G::Type, IDC_TOUR_ID, 0, "x789"}, {G::Type, IDC_START_NAME, 0, "Markt & Hof"},
          {G::Type, IDC_DESTINATION, 0, "D\xC3\xBCren"}}},
        {"paste",
         {{G::Click, IDC_ADD_WAYPOINT}, {G::ClickItem, IDC_ROUTE_LIST, 0}, {G::Paste, IDC_WAYPOINT_ID, 0, "-12ab"},
          {G::Paste, IDC_LINE_NUMBER, 0, "98765"}, {G::Paste, IDC_TOUR_ID, 0, "4"},
          {G::Paste, IDC_START_NAME, 0, "Am Ring"}}},
        {"Enter runs Validate, Escape ends the dialog",
         {{G::Type, IDC_START_NAME, 0, "Markt"}, {G::Enter}, {G::Type, IDC_LINE_NUMBER, 0, "5"}, {G::Enter},
          {G::Escape}}},
        {"combo boxes: picks and typed text",
         {{G::Pick, IDC_TYPE, 2}, {G::Pick, IDC_DAYTIME, 1}, {G::Pick, IDC_VEHICLE, 0},
          {G::Type, IDC_TYPE, 0, " Line"}, {G::Enter}, {G::Pick, IDC_TYPE, 2}, {G::Type, IDC_DAYTIME, 0, "XY"},
          {G::Pick, IDC_DAYTIME, 1}, {G::Type, IDC_VEHICLE, 0, "es"}, {G::Pick, IDC_VEHICLE, 0},
          {G::Type, IDC_TYPE, 0, "!!"}, {G::Pick, IDC_TYPE, 0}}},
        {"long loaded texts stay whole",
         {{G::Load, 0, 0, LongFile()}, {G::ClickItem, IDC_ROUTE_LIST, 0}, {G::ClickItem, IDC_TIME_LIST, 0},
          {G::Type, IDC_LINE_NUMBER, 0, "1"}, {G::Type, IDC_TRAVEL_TIME, 0, "0"}}},
        {"load a file, change it, save it",
         {{G::Load, 0, 0, kLine5}, {G::ClickItem, IDC_ROUTE_LIST, 1}, {G::Type, IDC_TRAVEL_TIME, 0, "5"},
          {G::ClickItem, IDC_TIME_LIST, 1}, {G::Type, IDC_START_TIME, 0, "5"}, {G::Save}}},
    };
}

// A text as it appears in a line: short texts whole, long ones by length
// and a checksum.
std::string Show(const std::string& text)
{
    // Texts of up to 48 bytes appear whole and quoted, with CR, LF, quote and backslash escaped.
    // For example, the bytes a"b CR become "a\"b\r". Other bytes, non-ASCII ones included, pass
    // through unchanged.
    if (text.size() <= 48)
    {
        std::string out = "\"";
        for (unsigned char c : text)
        {
            if (c == '\r')
                out += "\\r";
            else if (c == '\n')
                out += "\\n";
            else if (c == '"' || c == '\\')
                out += std::string("\\") + static_cast<char>(c);
            else
                out += static_cast<char>(c);
        }
        return out + "\"";
    }
    // Longer texts are hashed. The hash starts from a fixed 64-bit seed and, for each byte, xors
    // it in and then multiplies, wrapping modulo 2^64. A change to any byte of a 40,000-byte name
    // is likely to change the line, but the line stays short.
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    std::ostringstream s;
    // The size is written before std::hex switches the stream, so it stays decimal and only the
    // hash is hex, as in "<40000 bytes #...>".
    s << "<" << text.size() << " bytes #" << std::hex << h << ">";
    return s.str();
}

// Builds the one line written after each step. seenMessages and seenErrors are cursors the caller
// keeps across the steps of one scenario. The loops move them up to the sizes of the prompt's
// vectors, so each message or error appears only on the line of the step that produced it.
std::string Describe(CVelmoraDlg& dlg, ScriptedPrompt& prompt, size_t& seenMessages, size_t& seenErrors)
{
    std::ostringstream s;
    // An ended dialog puts its result at the front of the line. RunScenarios writes no lines for
    // any steps that follow.
    if (dlg.IsEnded())
        s << "ended " << dlg.Result() << " | ";
    // Selection and count, written as sel/count: "route 1/3" means the second of three waypoints
    // is selected.
    s << "route " << dlg.m_listRoute.GetCurSel() << "/" << dlg.m_listRoute.GetCount();
    s << " times " << dlg.m_listTimes.GetCurSel() << "/" << dlg.m_listTimes.GetCount();
    s << " | id " << Show(dlg.m_editWaypointID.GetWindowText().str());
    s << " travel " << Show(dlg.m_editTravelTime.GetWindowText().str());
    s << " price " << Show(dlg.m_editPrice.GetWindowText().str());
    s << " total " << Show(dlg.m_editTotalTime.GetWindowText().str());
    s << " start " << Show(dlg.m_editStartTime.GetWindowText().str());
    s << " | line " << Show(dlg.m_editLineNumber.GetWindowText().str());
    s << " tour " << Show(dlg.m_editTourID.GetWindowText().str());
    s << " from " << Show(dlg.m_editStartName.GetWindowText().str());
    s << " to " << Show(dlg.m_editDestination.GetWindowText().str());
    // Combo boxes report both their edit text and their selected index, because typed text can
    // differ from the picked item.
    s << " type " << Show(dlg.m_comboType.GetWindowText().str()) << "@" << dlg.m_comboType.GetCurSel();
    s << " vehicle " << Show(dlg.m_comboVehicle.GetWindowText().str()) << "@" << dlg.m_comboVehicle.GetCurSel();
    s << " daytime " << Show(dlg.m_comboDaytime.GetWindowText().str()) << "@" << dlg.m_comboDaytime.GetCurSel();
    for (; seenMessages < prompt.messages.size(); ++seenMessages)
        s << " | message " << Show(prompt.messages[seenMessages]);
    for (; seenErrors < prompt.errors.size(); ++seenErrors)
        s << " | error " << Show(prompt.errors[seenErrors]);
    // The whole document is written as the writer would save it, so every line carries the full
    // document state, usually shortened by Show.
    s << " | document " << Show(BuildScheduleText(theApp).str());
    return s.str();
}

// Binary mode keeps CR LF as they are on disk, so the comparison with the writer's text is byte
// for byte. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

// Assigning a default CScheduleDocument through a base-class reference resets only the document
// part of theApp, so each scenario starts with empty data in the same app object. The prompt is
// installed before Create, so anything shown while the dialog is created goes to it. The main
// window is set once creation has finished.
std::unique_ptr<CVelmoraDlg> OpenFreshDialog(ScriptedPrompt& prompt)
{
    static_cast<CScheduleDocument&>(theApp) = CScheduleDocument();
    theApp.m_pszAppName = "sorbelin";
    AfxSetPrompt(&prompt);
    auto dlg = std::make_unique<CVelmoraDlg>();
    dlg->Create();
    theApp.m_pMainWnd = dlg.get();
    return dlg;
}

// The main-window pointer is cleared before the dialog is destroyed, so theApp never points at a
// freed dialog. The prompt is removed last, so anything shown during destruction still goes to it.
void CloseDialog(std::unique_ptr<CVelmoraDlg>& dlg)
{
    theApp.m_pMainWnd = nullptr;
    dlg.reset();
    AfxSetPrompt(nullptr);
}

// Function-local static: it is built on the first call, including the 40,000-byte text of
// LongFile, and every later call returns the same vector.
const std::vector<Scenario>& UserScenarios()
{
    static const std::vector<Scenario> scenarios = MakeScenarios();
    return scenarios;
}

void RunScenarios(Driver& driver, ScriptedPrompt& prompt, const std::string& folder, std::ostream& out)
{
    // The saved file is read back through the platform's separator, while Load writes its file
    // with "/".
    const std::string separator = CFileDialog::PathSeparator();
    for (const Scenario& scenario : UserScenarios())
    {
        out << "# " << scenario.name << "\n";
        CVelmoraDlg& dlg = driver.Open();
        // Assigning a new ScriptedPrompt drops everything recorded so far, including while the
        // dialog opened. The two cursors restart at 0 along with it.
        prompt = ScriptedPrompt();
        size_t messages = 0;
        size_t errors = 0;
        // Steps are numbered from 1, and the number names the files. For example, a Load as step 1
        // writes scenario-1.sch, and a Save as step 7 writes saved-7.sch.
        int number = 0;
        for (const Step& step : scenario.steps)
        {
            ++number;
            // Once Enter or Escape has ended the dialog, the rest of the scenario's steps are
            // skipped without lines.
            if (dlg.IsEnded())
                break;
            switch (step.gesture)
            {
            case G::Click:
                driver.Click(step.id);
                break;
            case G::ClickItem:
            case G::CtrlClickItem:
            case G::RightClickItem:
                // The three click gestures share one driver call, which tells them apart by two
                // flags. A plain ClickItem passes both as false.
                driver.ClickItem(step.id, step.index, step.gesture == G::CtrlClickItem,
                                 step.gesture == G::RightClickItem);
                break;
            case G::ClickBelow:
                driver.ClickBelow(step.id);
                break;
            case G::Type:
            case G::Replace:
                // Type appends at the end of the present text: typing "42" into "5" gives "542".
                // Replace first selects back to the start, so the typed text takes the place of
                // the old.
                driver.FocusEnd(step.id);
                if (step.gesture == G::Replace)
                    driver.SelectToStart();
                driver.TypeText(step.text);
                break;
            case G::Paste:
                // Paste has no replacing form; the pasted text always goes at the end.
                driver.FocusEnd(step.id);
                driver.Paste(step.text);
                break;
            case G::Enter:
                driver.Enter();
                break;
            case G::Escape:
                driver.Escape();
                break;
            case G::Pick:
                driver.Pick(step.id, step.index);
                break;
            case G::Load:
            {
                // The step's text is written to a file named by the step number. Any answers left
                // over are then cleared, so the file dialog opened by this click gets exactly this
                // choice.
                const std::string name = "scenario-" + std::to_string(number) + ".sch";
                std::ofstream(folder + "/" + name, std::ios::binary) << step.text;
                prompt.answers.clear();
                prompt.Choose(folder, name);
                driver.Click(IDC_LOAD);
                break;
            }
            case G::Save:
            {
                const std::string name = "saved-" + std::to_string(number) + ".sch";
                // Any file left from an earlier run is removed first. It cannot then be read back
                // as if this Save had written it. If nothing is written, ReadAll returns empty and
                // the line says "(not the document)".
                std::filesystem::remove(folder + "/" + name);
                prompt.answers.clear();
                prompt.Choose(folder, name);
                driver.Click(IDC_SAVE);
                const std::string saved = ReadAll(folder + separator + name);
                // Save writes an extra line before the usual one, both with the same step number.
                // It compares the file with the writer's text right after the click, before
                // Settle.
                out << number << " saved " << Show(saved)
                    << (saved == BuildScheduleText(theApp).str() ? " (the document)" : " (not the document)") << "\n";
                break;
            }
            }
            // Settle comes before Describe, so the program handles what the gesture left waiting
            // before the state is read.
            driver.Settle();
            out << number << " " << Describe(dlg, prompt, messages, errors) << "\n";
        }
        // Close runs for every scenario, those ended early by Enter or Escape included.
        driver.Close();
    }
}
