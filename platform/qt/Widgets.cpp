// Sorbelin - Qt widgets with the behaviour the dialog code relies on.
#include "platform/qt/Widgets.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <climits>

// ---------------------------------------------------------------- edit

// Applies an edit's text limit to what the user puts in. QLineEdit hands
// every change the user makes (typing, pasting, dropping, undo) to its
// validator before taking it; the part the change inserted is cut so that
// the whole text stays within the limit. Texts set by the program pass
// unchanged.
class LimitValidator : public QValidator
{
public:
    explicit LimitValidator(EditWidget* edit)
        : QValidator(edit)
        , m_edit(edit)
    {
    }

    State validate(QString& input, int& pos) const override
    {
        const int limit = m_edit->m_limit;
        if (m_edit->m_settingByProgram || limit <= 0 || input.size() <= limit ||
            input.size() <= m_edit->m_lastText.size())
            return Acceptable;
        // The inserted part: what lies between the prefix and the suffix
        // the new text shares with the old one.
        const QString& old = m_edit->m_lastText;
        qsizetype prefix = 0;
        while (prefix < old.size() && prefix < input.size() && old[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < old.size() - prefix && suffix < input.size() - prefix &&
               old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const qsizetype inserted = input.size() - prefix - suffix;
        const qsizetype room = std::max<qsizetype>(0, limit - (input.size() - inserted));
        QApplication::beep();
        if (room == 0)
            return Invalid;
        input = input.left(prefix) + input.mid(prefix, room) + input.right(suffix);
        pos = static_cast<int>(prefix + room);
        return Acceptable;
    }

private:
    EditWidget* m_edit;
};

EditWidget::EditWidget(QWidget* parent)
    : QLineEdit(parent)
{
    // Qt's own cap of 32,767 characters would cut long values shown by
    // the program; the text limit is the validator's.
    setMaxLength(INT_MAX);
    setValidator(new LimitValidator(this));
    // textEdited comes from the user only; program-set texts report through
    // SetTextByProgram.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_lastText = text; });
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_onChange)
            m_onChange();
    });
}

void EditWidget::SetTextByProgram(const QString& text)
{
    {
        const QSignalBlocker block(this);
        m_settingByProgram = true;
        setText(text);
        m_settingByProgram = false;
        m_lastText = this->text();
    }
    if (m_onChange)
        m_onChange();
}

void EditWidget::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    if (printable && !shortcut && !isReadOnly() && m_numberOnly)
    {
        bool refuse = false;
        for (QChar c : typed)
            refuse = refuse || !(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (refuse)
        {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- list

int LabelModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

QVariant LabelModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_shown)
        return {};
    return ToQString(Text(index.row()));
}

void LabelModel::Flush()
{
    m_flushPosted = false;
    if (m_shown >= Count())
        return;
    beginInsertRows(QModelIndex(), m_shown, Count() - 1);
    m_shown = Count();
    endInsertRows();
}

CString LabelModel::Text(int row) const
{
    const uint64_t entry = m_rows[static_cast<size_t>(row)];
    if (entry & kHeld)
        return m_texts[static_cast<size_t>(entry & ~kHeld)];
    return m_prefix + FormatDecimal(static_cast<long long>(entry));
}

int LabelModel::Append(std::string_view label)
{
    // A canonical decimal number at the end (no leading zeros, at most 18
    // digits) after the model's prefix is held as the number.
    size_t digits = 0;
    while (digits < label.size() && digits <= 18 && label[label.size() - 1 - digits] >= '0' &&
           label[label.size() - 1 - digits] <= '9')
        ++digits;
    const std::string_view number = label.substr(label.size() - digits);
    const std::string_view prefix = label.substr(0, label.size() - digits);
    uint64_t entry;
    if (digits > 0 && digits <= 18 && (number.size() == 1 || number[0] != '0') &&
        (!m_hasPrefix || prefix == m_prefix.view()))
    {
        if (!m_hasPrefix)
        {
            m_prefix = CString(prefix);
            m_hasPrefix = true;
        }
        entry = 0;
        for (char c : number)
            entry = entry * 10 + static_cast<uint64_t>(c - '0');
    }
    else
    {
        entry = kHeld | m_texts.size();
        m_texts.push_back(CString(label));
    }
    const int row = Count();
    m_rows.push_back(entry);
    if (!m_flushPosted)
    {
        m_flushPosted = true;
        QMetaObject::invokeMethod(this, &LabelModel::Flush, Qt::QueuedConnection);
    }
    return row;
}

void LabelModel::Remove(int row)
{
    Flush();
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    m_shown = Count();
    endRemoveRows();
}

void LabelModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_texts.clear();
    m_texts.shrink_to_fit();
    m_hasPrefix = false;
    m_shown = 0;
    endResetModel();
}

ListWidget::ListWidget(QWidget* parent)
    : QListView(parent)
{
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelectionChanged(); });
}

void ListWidget::OnSelectionChanged()
{
    if (m_byProgram)
        return;
    const QModelIndexList rows = selectionModel()->selectedRows();
    m_curSel = rows.isEmpty() ? -1 : rows.first().row();
    // A mouse selection is reported when the button is released.
    if (!m_mouseDown && m_onSelChange)
        m_onSelChange();
}

// Only the left button selects; the others do nothing in a list.
void ListWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        event->accept();
        return;
    }
    m_mouseDown = true;
    QListView::mousePressEvent(event);
}

void ListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
    const bool wasDown = m_mouseDown;
    m_mouseDown = false;
    // Every click on an item reports, also on the item that was already
    // selected, so clicking it shows its texts again. A click below the
    // items changes nothing and reports nothing.
    if (wasDown && m_curSel >= 0 && indexAt(event->position().toPoint()).isValid() && m_onSelChange)
        m_onSelChange();
}

void ListWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
    {
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void ListWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

// The user moves the selection from item to item but never empties it:
// whatever the gesture (a click below the items, Ctrl+click, Ctrl+Space),
// a valid item becomes the one selected item and nothing else happens.
QItemSelectionModel::SelectionFlags ListWidget::selectionCommand(const QModelIndex& index, const QEvent*) const
{
    if (!index.isValid() || m_byProgram)
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect;
}

void ListWidget::ShowSelection()
{
    m_model.Flush();
    m_byProgram = true;
    if (m_curSel >= 0)
    {
        const QModelIndex index = m_model.index(m_curSel);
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

int ListWidget::Append(std::string_view text)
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
    m_curSel = (row >= 0 && row < Count()) ? row : -1;
    ShowSelection();
}

// ---------------------------------------------------------------- combo box

ComboWidget::ComboWidget(QWidget* parent, bool sorted)
    : QComboBox(parent)
    , m_sorted(sorted)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setMaxLength(INT_MAX);
    // Enter in the edit part goes to the dialog (its default button) and
    // never picks the item whose text was typed.
    lineEdit()->installEventFilter(this);
    // Without automatic scrolling the edit part takes no more than it
    // shows.
    class FitValidator : public QValidator
    {
    public:
        explicit FitValidator(QLineEdit* edit)
            : QValidator(edit)
            , m_edit(edit)
        {
            connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_last = text; });
        }
        State validate(QString& input, int&) const override
        {
            if (input.size() <= m_last.size())
                return Acceptable; // takes nothing away from what fits
            QStyleOptionFrame option;
            option.initFrom(m_edit);
            const int room = m_edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, m_edit).width() -
                             2 * 2; // QLineEdit's horizontal margin
            if (m_edit->fontMetrics().horizontalAdvance(input) <= room)
                return Acceptable;
            QApplication::beep();
            return Invalid;
        }

    private:
        QLineEdit* m_edit;
        QString m_last;
    };
    lineEdit()->setValidator(new FitValidator(lineEdit()));
    // Text the user types no longer shows the selected item: the list has
    // none selected until an item is picked again.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_curSel = -1; });
    // An item picked from the list (or stepped to with the keys).
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        m_curSel = index;
        if (m_onSelChange)
            m_onSelChange();
    });
}

bool ComboWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        {
            // Past the combo box, to the dialog, as an edit passes it on.
            if (QWidget* w = window(); w && w != this)
                QCoreApplication::sendEvent(w, event);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    {
        event->ignore(); // on to the dialog
        return;
    }
    QComboBox::keyPressEvent(event);
}

int ComboWidget::AddString(const QString& text)
{
    const QSignalBlocker block(this);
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
    const QSignalBlocker block(this);
    setEditText(text);
}
