// Sorbelin tests: one table of user scenarios, run against every backend of
// the window layer.
//
// Each step is a gesture of the user's, made with real clicks and keys by
// the backend's driver. After every step the runner writes one line: the
// document as the writer puts it, the selections of both lists, the texts
// of the detail edits and combo boxes, and what the program showed. The
// lines of two backends must agree; those of the system's own controls
// (recorded under Wine) are the reference.
#pragma once

#include "scenarios/ScriptedPrompt.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CVelmoraDlg;

enum class Gesture
{
    Click,          // left click on a button
    ClickItem,      // left click on item index of a list
    CtrlClickItem,  // the same with Ctrl held
    RightClickItem, // right click on item index
    ClickBelow,     // left click below the last item of a list
    Type,           // click into an edit (or a combo's edit part), End, then type text
    Replace,        // the same, but Shift+Home first: the text typed replaces the old
    Paste,          // click into an edit, End, then paste text with Ctrl+V
    Enter,          // Enter, with the focus where the last step left it
    Escape,         // Escape, likewise
    Pick,           // open a combo's list with its arrow and click item index
    Load,           // Load, choosing a file that holds text
    Save,           // Save, choosing a new file
};

struct Step
{
    Step(Gesture g, int control = 0, int item = 0, std::string words = {})
        : gesture(g)
        , id(control)
        , index(item)
        , text(std::move(words))
    {
    }
    Gesture gesture;
    int id;
    int index;
    std::string text;
};

struct Scenario
{
    std::string name;
    std::vector<Step> steps;
};

const std::vector<Scenario>& UserScenarios();

// Makes the gestures with the backend's real input.
class Driver
{
public:
    virtual ~Driver() = default;
    // A fresh document and a new dialog, shown and waiting for input.
    virtual CVelmoraDlg& Open() = 0;
    virtual void Close() = 0;

    virtual void Click(int id) = 0;
    virtual void ClickItem(int id, int index, bool ctrl, bool right) = 0;
    virtual void ClickBelow(int id) = 0;
    // Clicks into the edit (a combo box's edit part), moves to its end.
    virtual void FocusEnd(int id) = 0;
    // Shift+Home: selects from the caret to the start of the text.
    virtual void SelectToStart() = 0;
    virtual void TypeText(const std::string& utf8) = 0;
    virtual void Paste(const std::string& utf8) = 0;
    virtual void Enter() = 0;
    virtual void Escape() = 0;
    virtual void Pick(int id, int index) = 0;
    // Lets the program handle what is waiting, as it does between gestures.
    virtual void Settle() = 0;
};

// A fresh document and a new main dialog, created and shown, with prompt
// in place of the system's boxes; and its end. For the drivers.
std::unique_ptr<CVelmoraDlg> OpenFreshDialog(ScriptedPrompt& prompt);
void CloseDialog(std::unique_ptr<CVelmoraDlg>& dlg);

// Runs every scenario with the driver and writes the lines to out. folder
// takes the files that Load reads and Save writes.
void RunScenarios(Driver& driver, ScriptedPrompt& prompt, const std::string& folder, std::ostream& out);
