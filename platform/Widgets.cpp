// Sorbelin - Qt widgets with the behaviour the dialog code relies on.
#include "Widgets.h"

#include "QtText.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSignalBlocker>

// ---------------------------------------------------------------- edit

EditWidget::EditWidget(QWidget* parent)
    : QLineEdit(parent)
{
    // textEdited comes from the user only; program-set texts report through
    // SetTextByProgram.
    connect(this, &QLineEdit::textEdited, this, [this] {
        // textEdited is not emitted for setText, so only the user's changes reach m_onChange here.
        if (m_onChange)
            m_onChange();
    });
}

void EditWidget::SetTextByProgram(const QString& text)
{
    {
        // The blocker silences textChanged for any other listener while the text is set. The
        // handler is then called once, directly, so a text set by the program reports just like a
        // typed one.
        const QSignalBlocker block(this);
        setText(text);
    }
    if (m_onChange)
        m_onChange();
}

void EditWidget::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Keys with Ctrl, Meta or Alt pass through unchecked, so shortcuts still work in a full or
    // number-only field.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    // Only printable input is checked. Backspace, Delete and the arrow keys give no printable text
    // and always reach the base class.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    if (printable && !shortcut && !isReadOnly())
    {
        bool refuse = false;
        if (m_numberOnly)
            for (QChar c : typed)
                refuse = refuse || !(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        // The length counts typing as replacing the selection. With a limit of 5 and text "12345"
        // with "34" selected, typing "x" gives 5-2+1=4, which is allowed; with nothing selected it
        // gives 6, which is refused.
        if (m_limit > 0 && text().size() - selectedText().size() + typed.size() > m_limit)
            refuse = true;
        if (refuse)
        {
            QApplication::beep();
            // The refused key is accepted, so it goes no further up to the dialog.
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- list

int LabelModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : Count();
}

QVariant LabelModel::data(const QModelIndex& index, int role) const
{
    // Only the display role of an existing row has data. Every other request gets an empty
    // QVariant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count())
        return {};
    return ToQString(Text(index.row()));
}

int LabelModel::Append(const CString& text)
{
    const int row = Count();
    // The begin and end calls let attached views insert the row and keep their selection in step.
    beginInsertRows(QModelIndex(), row, row);
    m_items.push_back(text);
    endInsertRows();
    return row;
}

void LabelModel::Remove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_items.erase(m_items.begin() + row);
    endRemoveRows();
}

void LabelModel::Clear()
{
    beginResetModel();
    m_items.clear();
    // shrink_to_fit also hands back the storage of a long list that is being cleared.
    m_items.shrink_to_fit();
    endResetModel();
}

ListWidget::ListWidget(QWidget* parent)
    : QListView(parent)
{
    // The model is a member, so it lives exactly as long as the view that shows it.
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelectionChanged(); });
}

void ListWidget::OnSelectionChanged()
{
    // Selection changes made by the program neither move m_curSel nor report; the program has
    // already set m_curSel itself.
    if (m_byProgram)
        return;
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Single selection means at most one row. No selection gives -1, the same value as LB_ERR.
    m_curSel = rows.isEmpty() ? -1 : rows.first().row();
    // A mouse selection is reported when the button is released.
    if (!m_mouseDown && m_onSelChange)
        m_onSelChange();
}

void ListWidget::mousePressEvent(QMouseEvent* event)
{
    m_mouseDown = true;
    QListView::mousePressEvent(event);
}

void ListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    // The base class runs first, so the selection and m_curSel are up to date before the release
    // is reported.
    const bool wasDown = m_mouseDown;
    m_mouseDown = false;
    // Every click into a list with items reports, also on the item that was
    // already selected, so clicking it shows its texts again.
    if (wasDown && Count() > 0 && m_onSelChange)
        m_onSelChange();
}

void ListWidget::ShowSelection()
{
    // The flag keeps the selection signals raised here from overwriting m_curSel or reporting a
    // change.
    m_byProgram = true;
    if (m_curSel >= 0)
    {
        const QModelIndex index = m_model.index(m_curSel);
        // ClearAndSelect makes the row both current and the only selected one, so keyboard moves
        // start from it.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    else
    {
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
    }
    m_byProgram = false;
}

int ListWidget::Append(const CString& text)
{
    m_byProgram = true;
    const int row = m_model.Append(text);
    m_byProgram = false;
    return row;
}

void ListWidget::Delete(int row)
{
    if (row < 0 || row >= Count())
        return;
    // m_curSel keeps pointing at the same item. Deleting a row above it shifts it up one
    // (selection 3, delete row 1, selection 2), and deleting the selected row clears the
    // selection.
    if (row == m_curSel)
        m_curSel = -1;
    else if (row < m_curSel)
        --m_curSel;
    m_byProgram = true;
    m_model.Remove(row);
    m_byProgram = false;
    ShowSelection();
}

void ListWidget::DeleteAll()
{
    m_curSel = -1;
    m_byProgram = true;
    m_model.Clear();
    m_byProgram = false;
    ShowSelection();
}

void ListWidget::Select(int row)
{
    // Any row out of range, including -1, clears the selection instead of failing.
    m_curSel = (row >= 0 && row < Count()) ? row : -1;
    ShowSelection();
}

// ---------------------------------------------------------------- combo box

ComboWidget::ComboWidget(QWidget* parent, bool sorted)
    : QComboBox(parent)
    , m_sorted(sorted)
{
    // The box is editable so the user can type. NoInsert keeps typed text from becoming an item,
    // and with no completer typed text is not filled in from the items.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // An item picked from the list (or stepped to with the keys).
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // activated is raised only by the user's choice. Changes the program makes set m_curSel
        // themselves, with signals blocked.
        m_curSel = index;
        if (m_onSelChange)
            m_onSelChange();
    });
}

int ComboWidget::AddString(const QString& text)
{
    const QSignalBlocker block(this);
    // Inserting an item can change the text shown in the edit part, so it is saved here and
    // restored after the insert.
    const QString shown = currentText();
    int at = count();
    if (m_sorted)
        for (int i = 0; i < count(); ++i)
            if (QString::compare(text, itemText(i), Qt::CaseInsensitive) < 0)
            {
                at = i;
                break;
            }
    insertItem(at, text);
    // Inserting at or above the selected item pushes that item down one place.
    if (m_curSel >= at)
        ++m_curSel;
    setEditText(shown);
    return at;
}

void ComboWidget::Select(int index)
{
    const QSignalBlocker block(this);
    if (index >= 0 && index < count())
    {
        setCurrentIndex(index);
        // The edit part is set explicitly, so it shows the item's text whatever had been typed
        // over it.
        setEditText(itemText(index));
        m_curSel = index;
    }
    else
    {
        // No item selected. An index of -1 empties the edit part; any other
        // index beyond the items keeps the text shown.
        m_curSel = -1;
        if (index == -1)
            setEditText(QString());
    }
}

void ComboWidget::SetEditText(const QString& text)
{
    // Signals are blocked, so a text set by the program raises nothing.
    const QSignalBlocker block(this);
    setEditText(text);
}
