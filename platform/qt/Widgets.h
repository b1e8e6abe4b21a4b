// Sorbelin - Qt widgets with the behaviour the dialog code relies on.
//
//  - An edit holds texts of any length. Its text set by the program is
//    shown whole and reports the change at once, before the set call
//    returns; typing reports each keystroke. A number-only edit refuses
//    typed non-digits but not pasted or program-set text. A text limit
//    applies to everything the user puts in, typed, pasted or dropped (a
//    paste is cut to fit), and never to texts set by the program.
//  - A list selects by program without reporting it, reports a selection
//    the user makes (left button or keyboard), and has no selection after
//    its selected item is deleted or after all items are deleted. The user
//    cannot empty its selection: clicks below the items, Ctrl+click and
//    Ctrl+Space leave the selected item selected, and the right button
//    does nothing.
//  - A combo box selects by program without reporting it and reports an
//    item picked by the user; typing into its edit part reports nothing and
//    leaves no item selected,
//    Enter there included, and only what fits the visible field can be
//    typed, as in a drop-down combo box without automatic scrolling.
//    Selecting an index beyond its items leaves no item selected and keeps
//    the text it shows.
#pragma once

#include "platform/CString.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

using NotifyFn = std::function<void()>;

class EditWidget : public QLineEdit
{
public:
    explicit EditWidget(QWidget* parent);

    void SetTextByProgram(const QString& text);
    void SetNumberOnly(bool on) { m_numberOnly = on; }
    void SetTypingLimit(int limit) { m_limit = limit; }
    int TypingLimit() const { return m_limit; }
    void SetOnChange(NotifyFn fn) { m_onChange = std::move(fn); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class LimitValidator;

    bool m_numberOnly = false;
    int m_limit = 0; // 0: no limit
    bool m_settingByProgram = false;
    QString m_lastText; // the text before the user's change under way
    NotifyFn m_onChange;
};

// Labels of a list. A label made of a common prefix and a decimal number
// (Waypoint_12, Time_3) is held as its number only and formed again when
// it is shown; any other label is held as its text. Appending by the
// hundred thousand stays cheap, and the labels take 8 bytes a row: the
// views hear of appended rows once for all of them, when the program next
// waits for input or when a row must be shown or removed (Flush).
class LabelModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Tells the views of the rows appended since they last heard.
    void Flush();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int Append(std::string_view label);
    void Remove(int row);
    void Clear();
    CString Text(int row) const;
    int Count() const { return static_cast<int>(m_rows.size()); }

private:
    static constexpr uint64_t kHeld = uint64_t{1} << 63; // row holds an index into m_texts

    std::vector<uint64_t> m_rows;
    std::vector<CString> m_texts;
    CString m_prefix;
    bool m_hasPrefix = false;
    int m_shown = 0; // rows the views know of
    bool m_flushPosted = false;
};

class ListWidget : public QListView
{
public:
    explicit ListWidget(QWidget* parent);

    int Count() const { return m_model.Count(); }
    int CurSel() const { return m_curSel; }
    CString Text(int row) const { return m_model.Text(row); }
    int Append(std::string_view text);
    void Delete(int row);
    void DeleteAll();
    void Select(int row);
    void SetOnSelChange(NotifyFn fn) { m_onSelChange = std::move(fn); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void OnSelectionChanged();
    void ShowSelection();

    LabelModel m_model;
    int m_curSel = -1;
    bool m_byProgram = false;
    bool m_mouseDown = false;
    NotifyFn m_onSelChange;
};

class ComboWidget : public QComboBox
{
public:
    explicit ComboWidget(QWidget* parent, bool sorted);

    int AddString(const QString& text);
    int CurSel() const { return m_curSel; }
    void Select(int index);
    void SetEditText(const QString& text);
    void SetOnSelChange(NotifyFn fn) { m_onSelChange = std::move(fn); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_sorted;
    int m_curSel = -1;
    NotifyFn m_onSelChange;
};
