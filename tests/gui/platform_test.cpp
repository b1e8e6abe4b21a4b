// The event rules the dialog's handlers rely on, shown through the real
// controls of the main dialog.
#include "GuiTest.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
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
    EXPECT_EQ(Text(IDC_TOUR_ID), "x-1");
    EXPECT_EQ(theApp.m_strTourID, "x-1");
    // Price and start time take any character.
    Type(IDC_START_NAME, "A b-");
    EXPECT_EQ(theApp.m_strStartName, "A b-");
}

TEST_F(EventRules, TypingLimitsLimitTypingOnly)
{
    Type(IDC_LINE_NUMBER, "1234");
    EXPECT_EQ(Text(IDC_LINE_NUMBER), "123");
    Type(IDC_TOUR_ID, "123");
    EXPECT_EQ(Text(IDC_TOUR_ID), "12");
    dlg->m_editLineNumber.SetWindowText("123456");
    EXPECT_EQ(Text(IDC_LINE_NUMBER), "123456");
    EXPECT_EQ(theApp.m_strLineNumber, "123456");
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
    dlg->m_listRoute.AddString("Waypoint_9");
    dlg->m_listRoute.AddString("Waypoint_10");
    dlg->m_listRoute.AddString("A");
    EXPECT_EQ(Labels(IDC_ROUTE_LIST), (std::vector<std::string>{"Waypoint_9", "Waypoint_10", "A"}));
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
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        if (auto* view = dialog->findChild<QPlainTextEdit*>())
            shown = view->toPlainText();
        static_cast<QDialog*>(dialog)->accept();
    });
    qt.ShowMessage(nullptr, "sorbelin", CString(longText));
    EXPECT_EQ(title, "sorbelin");
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 1000);
}
