// Sorbelin widget tests: the real main dialog on Qt's offscreen platform,
// driven by simulated clicks and keystrokes, with a scripted prompt in
// place of message boxes and file dialogs.
#pragma once

#include "app/VelmoraApp.h"
#include "dialog/VelmoraDlg.h"
#include "platform/Prompt.h"
#include "platform/qt/Widgets.h"
#include "scenarios/ScriptedPrompt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A dialog as the program opens it, on a fresh document.
class DialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        static_cast<CScheduleDocument&>(theApp) = CScheduleDocument();
        theApp.m_pszAppName = "sorbelin";
        AfxSetPrompt(&prompt);
        dlg = std::make_unique<CVelmoraDlg>();
        ASSERT_TRUE(dlg->Create());
        theApp.m_pMainWnd = dlg.get();
    }
    void TearDown() override
    {
        theApp.m_pMainWnd = nullptr;
        dlg.reset();
        AfxSetPrompt(nullptr);
    }

    template <class W = QWidget>
    W* Item(int id) const
    {
        W* w = dynamic_cast<W*>(dlg->GetDlgItem(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    QLineEdit* Edit(int id) const { return Item<QLineEdit>(id); }
    ListWidget* List(int id) const { return Item<ListWidget>(id); }
    QComboBox* Combo(int id) const { return Item<QComboBox>(id); }

    void Click(int id) { QTest::mouseClick(Item<QPushButton>(id), Qt::LeftButton); }
    // Types text into an edit as keystrokes.
    void Type(int id, const QString& text)
    {
        QLineEdit* e = Edit(id);
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    // Empties an edit with Backspace keystrokes.
    void Erase(int id, int count)
    {
        QLineEdit* e = Edit(id);
        e->setFocus();
        e->end(false);
        for (int i = 0; i < count; ++i)
            QTest::keyClick(e, Qt::Key_Backspace);
    }
    // Clicks item row of a list, as the user does (after the program has
    // taken up waiting for input again).
    void ClickRow(int id, int row)
    {
        QCoreApplication::processEvents();
        ListWidget* l = List(id);
        l->scrollTo(l->model()->index(row, 0));
        const QRect r = l->visualRect(l->model()->index(row, 0));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Picks item index of a combo box from its list, as the user does.
    void Pick(int id, int index)
    {
        QComboBox* c = Combo(id);
        c->showPopup();
        QAbstractItemView* view = c->view();
        const QRect r = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
    QString Text(int id) const { return Edit(id)->text(); }
    std::vector<std::string> Labels(int id) const
    {
        std::vector<std::string> labels;
        for (int i = 0; i < List(id)->Count(); ++i)
            labels.push_back(List(id)->Text(i).str());
        return labels;
    }

    ScriptedPrompt prompt;
    std::unique_ptr<CVelmoraDlg> dlg;
};
