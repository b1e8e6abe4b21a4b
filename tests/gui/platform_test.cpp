// The event rules the dialog's handlers rely on, shown through the real
// controls of the main dialog.
#include "GuiTest.h"

#include "platform/qt/QtPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QListView>
#include <QTest>

#include <functional>
#include <QTimer>

using EventRules = DialogTest;

TEST_F(EventRules, ProgramSetEditTextRunsTheChangeHandlerBeforeReturning)
{
    dlg->m_editStartName.SetWindowText("Markt");
    EXPECT_EQ(theApp.m_strStartName, "Markt");
    dlg->m_editStartName.SetWindowText("");
    EXPECT_EQ(theApp.m_strStartName, "");
}

TEST_F(EventRules, TypingRunsTheChangeHandlerPerKeystroke)
{
    Type(IDC_LINE_NUMBER, "1");
    EXPECT_EQ(theApp.m_strLineNumber, "1");
    Type(IDC_LINE_NUMBER, "2");
    EXPECT_EQ(theApp.m_strLineNumber, "12");
    Erase(IDC_LINE_NUMBER, 1);
    EXPECT_EQ(theApp.m_strLineNumber, "1");
    Erase(IDC_LINE_NUMBER, 1);
    EXPECT_EQ(theApp.m_strLineNumber, "");
}

TEST_F(EventRules, NumberOnlyEditsRefuseTypedNonDigitsButTakePastedText)
{
    for (int id : {IDC_WAYPOINT_ID, IDC_TRAVEL_TIME, IDC_LINE_NUMBER, IDC_TOUR_ID})
    {
        Type(id, "a-");
        EXPECT_EQ(Text(id), "") << id;
    }
    QApplication::clipboard()->setText("x-1");
    Edit(IDC_START_NAME)->setFocus();
    Edit(IDC_TOUR_ID)->setFocus();
    QTest::keyClick(Edit(IDC_TOUR_ID), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(IDC_TOUR_ID), "x-"); // the text limit of 2 cuts the paste
    EXPECT_EQ(theApp.m_strTourID, "x-");
    // Price and start time take any character.
    Type(IDC_START_NAME, "A b-");
    EXPECT_EQ(theApp.m_strStartName, "A b-");
}

// A text limit holds for what the user types or pastes, never for what the
// program sets.
TEST_F(EventRules, TextLimitsLimitTheUserOnly)
{
    Type(IDC_LINE_NUMBER, "1234");
    EXPECT_EQ(Text(IDC_LINE_NUMBER), "123");
    Type(IDC_TOUR_ID, "123");
    EXPECT_EQ(Text(IDC_TOUR_ID), "12");
    dlg->m_editLineNumber.SetWindowText("123456");
    EXPECT_EQ(Text(IDC_LINE_NUMBER), "123456");
    EXPECT_EQ(theApp.m_strLineNumber, "123456");

    struct Case
    {
        QString before;
        int cursor;
        QString pasted;
        QString after;
    } cases[] = {
        {"", 0, "12345", "123"},
        {"1", 1, "2345", "123"},
        {"19", 1, "2345", "129"}, // pasted into the middle
        {"123", 3, "4", "123"},   // no room at all
    };
    for (const Case& c : cases)
    {
        dlg->m_editLineNumber.SetWindowText(CString(c.before.toStdString()));
        QApplication::clipboard()->setText(c.pasted);
        QLineEdit* e = Edit(IDC_LINE_NUMBER);
        e->setFocus();
        e->setCursorPosition(c.cursor);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e->text(), c.after) << c.before.toStdString() << " + " << c.pasted.toStdString();
        EXPECT_EQ(theApp.m_strLineNumber, CString(c.after.toStdString()));
    }
}

// Values of any length are shown whole and kept whole: showing a value
// never changes it.
TEST_F(EventRules, LongTextsAreShownAndKeptWhole)
{
    const CString longText(std::string(40000, 'L'));
    dlg->m_editStartName.SetWindowText(longText);
    EXPECT_EQ(theApp.m_strStartName, longText);
    Click(IDC_ADD_WAYPOINT);
    theApp.m_waypoints[0].m_strID = CString(std::string(40000, '7'));
    theApp.m_waypoints[0].m_strPrice = longText;
    Click(IDC_ADD_WAYPOINT);
    ClickRow(IDC_ROUTE_LIST, 0);
    EXPECT_EQ(Text(IDC_WAYPOINT_ID).size(), 40000);
    EXPECT_EQ(theApp.m_waypoints[0].m_strID.GetLength(), 40000);
    EXPECT_EQ(theApp.m_waypoints[0].m_strPrice, longText);
    // The user can still type at the end of a long value.
    Edit(IDC_START_NAME)->setFocus();
    Edit(IDC_START_NAME)->end(false);
    QTest::keyClicks(Edit(IDC_START_NAME), "x");
    EXPECT_EQ(theApp.m_strStartName.GetLength(), 40001);
}

// A Windows list box with one selection: the user moves the selection but
// cannot take it away, and the right button selects nothing. What is typed
// afterwards goes into the selected element.
TEST_F(EventRules, TheUserCannotEmptyAListsSelection)
{
    struct Case
    {
        int list, add, detail;
        std::function<CString()> stored;
    } cases[] = {
        {IDC_ROUTE_LIST, IDC_ADD_WAYPOINT, IDC_WAYPOINT_ID, [] { return theApp.m_waypoints[1].m_strID; }},
        {IDC_TIME_LIST, IDC_ADD_TIME, IDC_START_TIME, [] { return theApp.m_startTimes[1]; }},
    };
    for (const Case& c : cases)
    {
        for (int i = 0; i < 3; ++i)
            Click(c.add);
        ClickRow(c.list, 1);
        ListWidget* l = List(c.list);
        const QRect first = l->visualRect(l->model()->index(0, 0));
        const QRect second = l->visualRect(l->model()->index(1, 0));
        const QPoint below(second.center().x(), l->viewport()->height() - 3);
        ASSERT_FALSE(l->indexAt(below).isValid());

        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Space, Qt::ControlModifier);
        QTest::mouseClick(l->viewport(), Qt::RightButton, {}, first.center());
        QTest::mousePress(l->viewport(), Qt::RightButton, {}, first.center());
        QTest::mouseRelease(l->viewport(), Qt::RightButton, {}, first.center());
        EXPECT_EQ(l->CurSel(), 1) << c.list;
        EXPECT_EQ(l->selectionModel()->selectedRows().size(), 1) << c.list;
        EXPECT_EQ(l->selectionModel()->selectedRows().value(0).row(), 1) << c.list;

        Edit(c.detail)->selectAll();
        Type(c.detail, "55");
        EXPECT_EQ(c.stored(), "55") << c.list;
    }
}

TEST_F(EventRules, ListSelectionByProgramRunsNoHandlerButTheUsersDoes)
{
    Click(IDC_ADD_WAYPOINT);
    Click(IDC_ADD_WAYPOINT);
    Click(IDC_ADD_WAYPOINT);
    theApp.m_waypoints[0].m_strID = "7";
    dlg->m_listRoute.SetCurSel(0);
    EXPECT_EQ(dlg->m_listRoute.GetCurSel(), 0);
    EXPECT_EQ(Text(IDC_WAYPOINT_ID), "-1"); // no handler ran
    ClickRow(IDC_ROUTE_LIST, 0);
    EXPECT_EQ(Text(IDC_WAYPOINT_ID), "7");
    // Clicking the selected item again reports again.
    theApp.m_waypoints[0].m_strID = "8";
    ClickRow(IDC_ROUTE_LIST, 0);
    EXPECT_EQ(Text(IDC_WAYPOINT_ID), "8");
    // The keyboard reports too.
    theApp.m_waypoints[1].m_strID = "9";
    QTest::keyClick(List(IDC_ROUTE_LIST), Qt::Key_Down);
    EXPECT_EQ(dlg->m_listRoute.GetCurSel(), 1);
    EXPECT_EQ(Text(IDC_WAYPOINT_ID), "9");
}

TEST_F(EventRules, DeletingTheSelectedItemLeavesNoSelection)
{
    for (const char* label : {"a", "b", "c"})
        dlg->m_listTimes.AddString(label);
    dlg->m_listTimes.SetCurSel(1);
    dlg->m_listTimes.DeleteString(1);
    EXPECT_EQ(dlg->m_listTimes.GetCurSel(), -1);
    EXPECT_TRUE(List(IDC_TIME_LIST)->selectionModel()->selectedRows().isEmpty());
    dlg->m_listTimes.SetCurSel(1);
    dlg->m_listTimes.DeleteString(0); // an item before the selection
    EXPECT_EQ(dlg->m_listTimes.GetCurSel(), 0);
    CString text;
    dlg->m_listTimes.GetText(0, text);
    EXPECT_EQ(text, "c");
    dlg->m_listTimes.ResetContent();
    EXPECT_EQ(dlg->m_listTimes.GetCurSel(), -1);
    EXPECT_EQ(dlg->m_listTimes.GetCount(), 0);
}

TEST_F(EventRules, ListsAreUnsorted)
{
    // Labels of every shape come back as they went in, also those held as
    // numbers after a common prefix.
    const std::vector<std::string> labels = {"Waypoint_9", "Waypoint_10", "A",       "Waypoint_007", "Time_3",
                                             "Waypoint_",  "0",           "Waypoint_0", "99999999999999999999",
                                             "Waypoint_123456789012345678"};
    for (const std::string& label : labels)
        dlg->m_listRoute.AddString(label.c_str());
    EXPECT_EQ(Labels(IDC_ROUTE_LIST), labels);
    dlg->m_listRoute.DeleteString(1);
    CString text;
    dlg->m_listRoute.GetText(1, text);
    EXPECT_EQ(text, "A");
    EXPECT_EQ(List(IDC_ROUTE_LIST)->model()->data(List(IDC_ROUTE_LIST)->model()->index(3, 0)).toString(), "Time_3");
}

TEST_F(EventRules, ComboSelectionByProgramRunsNoHandlerButAPickDoes)
{
    dlg->m_comboDaytime.SetCurSel(1);
    EXPECT_EQ(Combo(IDC_DAYTIME)->currentText(), "Night");
    EXPECT_EQ(theApp.m_strDaytime, "Day");
    Pick(IDC_DAYTIME, 2);
    EXPECT_EQ(theApp.m_strDaytime, "Day and Night");
    // Typing into the edit part reports nothing.
    QTest::keyClicks(Combo(IDC_TYPE)->lineEdit(), "Tram");
    QTest::keyClick(Combo(IDC_TYPE)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(theApp.m_strRoute, "City");
    EXPECT_EQ(Combo(IDC_TYPE)->count(), 3); // nothing was added
}

// Text typed into a combo box's edit part never reaches the document, even
// when it names an item and Enter follows: Enter runs Validate, nothing
// else. The edit part takes only what fits its visible field.
TEST_F(EventRules, TypedComboTextNeverReachesTheDocument)
{
    const struct
    {
        int id;
        const char* typed;
    } cases[] = {{IDC_TYPE, "Express"}, {IDC_VEHICLE, "Bus"}, {IDC_DAYTIME, "Night"}};
    theApp.m_strVehicle = "Trolley Bus";
    for (const auto& c : cases)
    {
        prompt.messages.clear();
        QLineEdit* edit = Combo(c.id)->lineEdit();
        Combo(c.id)->setFocus();
        edit->selectAll();
        QTest::keyClicks(Combo(c.id), c.typed);
        EXPECT_EQ(edit->text(), c.typed);
        QTest::keyClick(Combo(c.id), Qt::Key_Return);
        EXPECT_EQ(prompt.messages.size(), 1u) << c.typed;
        QTest::keyClick(edit, Qt::Key_Enter);
        EXPECT_EQ(prompt.messages.size(), 2u) << c.typed;
    }
    EXPECT_EQ(theApp.m_strRoute, "City");
    EXPECT_EQ(theApp.m_strVehicle, "Trolley Bus");
    EXPECT_EQ(theApp.m_strDaytime, "Day");

    QLineEdit* edit = Combo(IDC_TYPE)->lineEdit();
    edit->selectAll();
    QTest::keyClicks(Combo(IDC_TYPE), QString(200, QLatin1Char('W')));
    EXPECT_GT(edit->text().size(), 3);
    EXPECT_LT(edit->text().size(), 200);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
    // A text set by the program is shown whole.
    dlg->m_comboVehicle.SetWindowText(CString(std::string(300, 'V')));
    EXPECT_EQ(Combo(IDC_VEHICLE)->currentText().size(), 300);
}

TEST_F(EventRules, TheWindowHasTheProgramsIcon)
{
    const QIcon icon = dlg->GetSafeHwnd()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
}

TEST_F(EventRules, ComboSelectionBeyondTheItemsKeepsTheText)
{
    dlg->m_comboVehicle.SetWindowText("Trolley Bus");
    dlg->m_comboVehicle.SetCurSel(1);
    EXPECT_EQ(dlg->m_comboVehicle.GetCurSel(), -1);
    EXPECT_EQ(Combo(IDC_VEHICLE)->currentText(), "Trolley Bus");
}

// Qt's own boxes: caption, OK only, no icon, text shown as plain text; a
// long text scrolls in a text field.
TEST(QtPrompt, ShowsMessagesAsThePlatformsBoxes)
{
    CQtPrompt qt;
    QString title, text, buttons;
    int icon = -1;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = QString::number(box->buttons().size());
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        box->accept();
    });
    qt.ShowMessage(nullptr, "sorbelin", "<?xml version=\"1.0\" ?>\r\n<Root>");
    EXPECT_EQ(title, "sorbelin");
    EXPECT_EQ(text, "<?xml version=\"1.0\" ?>\n<Root>"); // each CR LF shown as one line break
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, "1");

    std::string longText;
    for (int i = 0; i < 1000; ++i)
        longText += "   <Node ID=\"1\" TravelTime=\"5\" Price=\"2.00\"/>\r\n";
    longText += "</Root>";
    int rows = 0;
    QString first, last, copied;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        if (auto* view = dialog->findChild<QListView*>())
        {
            rows = view->model()->rowCount();
            first = view->model()->index(0, 0).data().toString();
            last = view->model()->index(rows - 1, 0).data().toString();
            view->selectionModel()->select(view->model()->index(1, 0), QItemSelectionModel::Select);
            view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select);
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            copied = QApplication::clipboard()->text();
        }
        static_cast<QDialog*>(dialog)->accept();
    });
    qt.ShowMessage(nullptr, "sorbelin", CString(longText));
    EXPECT_EQ(title, "sorbelin");
    EXPECT_EQ(rows, 1001); // each CR LF ends one line
    EXPECT_EQ(first, "   <Node ID=\"1\" TravelTime=\"5\" Price=\"2.00\"/>");
    EXPECT_EQ(last, "</Root>");
    EXPECT_EQ(copied, first + "\n" + first);
}
