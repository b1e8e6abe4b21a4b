// Sorbelin widget tests: the table of user scenarios on the Qt backend,
// with simulated clicks and keys, compared line by line with the lines the
// system's own controls gave for the same gestures.
#include "GuiTest.h"
#include "scenarios/Scenarios.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
// Each gesture of the Driver interface is turned into simulated Qt mouse and key events on the
// dialog's widgets, which are looked up by control id.
class QtDriver : public Driver
{
public:
    explicit QtDriver(ScriptedPrompt& prompt)
        : m_prompt(prompt)
    {
    }

    CVelmoraDlg& Open() override
    {
        // Assigning to the unique_ptr destroys any dialog still held before the fresh one is kept.
        m_dlg = OpenFreshDialog(m_prompt);
        // Keys go to QApplication::focusWidget(), which follows the active window, so the dialog
        // must be made active first.
        QApplication::setActiveWindow(m_dlg->GetSafeHwnd());
        Settle();
        return *m_dlg;
    }
    void Close() override
    {
        CloseDialog(m_dlg);
    }

    void Click(int id) override
    {
        QTest::mouseClick(Item<QPushButton>(id), Qt::LeftButton);
    }
    void ClickItem(int id, int index, bool ctrl, bool right) override
    {
        // Pending events are handled first, so the row's rectangle reflects items just added.
        Settle();
        auto* l = Item<ListWidget>(id);
        const QRect r = l->visualRect(l->model()->index(index, 0));
        QTest::mouseClick(l->viewport(), right ? Qt::RightButton : Qt::LeftButton,
                          ctrl ? Qt::ControlModifier : Qt::NoModifier, r.center());
    }
    void ClickBelow(int id) override
    {
        Settle();
        auto* l = Item<ListWidget>(id);
        // The click lands 10 pixels in from the left and 4 pixels above the viewport's bottom,
        // below the rows when the list is short.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(10, l->viewport()->height() - 4));
    }
    void FocusEnd(int id) override
    {
        QWidget* w = m_dlg->GetDlgItem(id);
        QLineEdit* e = dynamic_cast<QLineEdit*>(w);
        if (!e)
            e = dynamic_cast<QComboBox*>(w)->lineEdit();
        // A click near the left edge gives focus, and End then moves the cursor after the text.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
        QTest::keyClick(e, Qt::Key_End);
    }
    void SelectToStart() override { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier); }
    void TypeText(const std::string& utf8) override
    {
        for (QChar c : QString::fromUtf8(utf8.c_str()))
        {
            QWidget* w = QApplication::focusWidget();
            // ASCII characters go through keyClick. Other characters are sent as raw press and
            // release events that carry only the text.
            if (c.unicode() < 0x80)
                QTest::keyClick(w, c.toLatin1());
            else
            {
                // A key of a keyboard layout that has the character.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(w, &press);
                QApplication::sendEvent(w, &release);
            }
        }
    }
    void Paste(const std::string& utf8) override
    {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8.c_str()));
        // Ctrl+V runs the widget's own paste path, so its text limits and filters apply.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }
    void Enter() override { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    void Escape() override { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }
    void Pick(int id, int index) override
    {
        auto* c = Item<QComboBox>(id);
        // The popup is opened and settled so its view has geometry before the item is clicked.
        c->showPopup();
        Settle();
        QAbstractItemView* view = c->view();
        const QRect r = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
    void Settle() override { QCoreApplication::processEvents(); }

private:
    template <class W>
    W* Item(int id) const
    {
        // The result is null when the control is not a W.
        return dynamic_cast<W*>(m_dlg->GetDlgItem(id));
    }

    ScriptedPrompt& m_prompt;
    std::unique_ptr<CVelmoraDlg> m_dlg;
};

// std::getline drops the '\n' but keeps any '\r', and both sides are read in binary, so line
// endings must match exactly.
std::vector<std::string> Lines(std::istream& in)
{
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

// The reference lines were recorded with the Win32 backend under Wine
// (scripts/test-windows.sh writes them again and compares).
TEST(Scenarios, QtBackendActsAsTheSystemControls)
{
    ScriptedPrompt prompt;
    QtDriver driver(prompt);
    QTemporaryDir folder;
    std::ostringstream out;
    RunScenarios(driver, prompt, folder.path().toStdString(), out);
    // The output is also saved to a file so a run can be compared or recorded again.
    std::ofstream(SORBELIN_SCENARIO_OUT, std::ios::binary) << out.str();

    std::ifstream referenceIn(SORBELIN_SCENARIO_REFERENCE, std::ios::binary);
    ASSERT_TRUE(referenceIn) << SORBELIN_SCENARIO_REFERENCE;
    std::istringstream ours(out.str());
    const std::vector<std::string> got = Lines(ours);
    const std::vector<std::string> want = Lines(referenceIn);
    std::string scenario;
    // The loop runs to the longer of the two lists, and a missing line reads "(no line)", so a
    // length difference also fails.
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i)
    {
        const std::string g = i < got.size() ? got[i] : "(no line)";
        const std::string w = i < want.size() ? want[i] : "(no line)";
        // A reference line starting with "# " names a scenario, which is then used to label the
        // failures that follow.
        if (w.rfind("# ", 0) == 0)
            scenario = w;
        EXPECT_EQ(g, w) << scenario << "\n  line " << i + 1;
    }
}
