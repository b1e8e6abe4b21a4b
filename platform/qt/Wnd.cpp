// Sorbelin - windows, controls and dialogs on Qt.
#include "platform/Wnd.h"

#include "platform/Prompt.h"
#include "platform/qt/QtText.h"
#include "platform/Resources.h"
#include "platform/qt/Widgets.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <new>
#include <vector>

// ---------------------------------------------------------------- CWnd

void CWnd::SetWindowText(const char* text)
{
    // A null text is set as empty. The type checks start with the most specific widget classes, so
    // an EditWidget or ComboWidget gets its own setter before any other widget falls through to
    // the window title.
    const QString t = QString::fromUtf8(text ? text : "");
    if (auto* edit = dynamic_cast<EditWidget*>(m_hWnd))
        edit->SetTextByProgram(t);
    else if (auto* combo = dynamic_cast<ComboWidget*>(m_hWnd))
        combo->SetEditText(t);
    else if (auto* button = dynamic_cast<QPushButton*>(m_hWnd))
        button->setText(t);
    else if (auto* label = dynamic_cast<QLabel*>(m_hWnd))
        label->setText(t);
    else if (auto* group = dynamic_cast<QGroupBox*>(m_hWnd))
        group->setTitle(t);
    else if (m_hWnd)
        m_hWnd->setWindowTitle(t);
}

// Reads back the text the widget shows: a line edit's or combo box's current text, a button's or
// label's text, or a group box's title. Any other widget gives its window title, and no window
// gives an empty string.
CString CWnd::GetWindowText() const
{
    if (auto* edit = dynamic_cast<QLineEdit*>(m_hWnd))
        return FromQString(edit->text());
    if (auto* combo = dynamic_cast<QComboBox*>(m_hWnd))
        return FromQString(combo->currentText());
    if (auto* button = dynamic_cast<QPushButton*>(m_hWnd))
        return FromQString(button->text());
    if (auto* label = dynamic_cast<QLabel*>(m_hWnd))
        return FromQString(label->text());
    if (auto* group = dynamic_cast<QGroupBox*>(m_hWnd))
        return FromQString(group->title());
    return m_hWnd ? FromQString(m_hWnd->windowTitle()) : CString();
}

// Returns whether the window was disabled before the call, and FALSE when there is no window; e.g.
// enabling a disabled control returns TRUE.
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    const BOOL wasDisabled = m_hWnd && !m_hWnd->isEnabled();
    if (m_hWnd)
        m_hWnd->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_hWnd && m_hWnd->isEnabled();
}

void CWnd::SetIcon(HICON hIcon, BOOL)
{
    if (m_hWnd && hIcon)
        m_hWnd->setWindowIcon(*hIcon);
}

// ---------------------------------------------------------------- controls

CWaitCursor::CWaitCursor()
{
    // Qt keeps override cursors on a stack, so nested waits each push one cursor and each
    // destructor's restore pops only its own.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

// Null for a null window or a widget of another type, which the CEdit methods below turn into
// doing nothing or returning 0.
static EditWidget* Edit(HWND w)
{
    return dynamic_cast<EditWidget*>(w);
}

void CEdit::SetLimitText(int nMax)
{
    if (EditWidget* e = Edit(m_hWnd))
        e->SetTypingLimit(nMax);
}

int CEdit::GetLimitText() const
{
    const EditWidget* e = Edit(m_hWnd);
    return e ? e->TypingLimit() : 0;
}

static ListWidget* List(HWND w)
{
    return dynamic_cast<ListWidget*>(w);
}

int CListBox::GetCount() const
{
    const ListWidget* l = List(m_hWnd);
    return l ? l->Count() : LB_ERR;
}

int CListBox::GetCurSel() const
{
    const ListWidget* l = List(m_hWnd);
    return l ? l->CurSel() : LB_ERR;
}

// The index is passed to Select as given, even out of range; only the return value checks it. With
// 3 items, 2 returns 2, while 3 or -1 return LB_ERR.
int CListBox::SetCurSel(int nSelect)
{
    ListWidget* l = List(m_hWnd);
    if (!l)
        return LB_ERR;
    l->Select(nSelect);
    return (nSelect >= 0 && nSelect < l->Count()) ? nSelect : LB_ERR;
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    const ListWidget* l = List(m_hWnd);
    if (l && nIndex >= 0 && nIndex < l->Count())
        rString = l->Text(nIndex);
    else
        rString.Empty();
}

int CListBox::AddString(const char* text)
{
    ListWidget* l = List(m_hWnd);
    return l ? l->Append(std::string_view(text ? text : "")) : LB_ERR;
}

int CListBox::DeleteString(int nIndex)
{
    ListWidget* l = List(m_hWnd);
    // Returns the number of items left, e.g. 2 after deleting one of 3; a bad index deletes
    // nothing.
    if (!l || nIndex < 0 || nIndex >= l->Count())
        return LB_ERR;
    l->Delete(nIndex);
    return l->Count();
}

void CListBox::ResetContent()
{
    if (ListWidget* l = List(m_hWnd))
        l->DeleteAll();
}

static ComboWidget* Combo(HWND w)
{
    return dynamic_cast<ComboWidget*>(w);
}

int CComboBox::AddString(const char* text)
{
    ComboWidget* c = Combo(m_hWnd);
    return c ? c->AddString(QString::fromUtf8(text ? text : "")) : CB_ERR;
}

int CComboBox::GetCount() const
{
    const ComboWidget* c = Combo(m_hWnd);
    return c ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    const ComboWidget* c = Combo(m_hWnd);
    return c ? c->CurSel() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    ComboWidget* c = Combo(m_hWnd);
    if (!c)
        return CB_ERR;
    c->Select(nSelect);
    // Success is judged by reading the selection back, so an index the combo box did not take
    // gives CB_ERR.
    return c->CurSel() == nSelect ? nSelect : CB_ERR;
}

CString CComboBox::GetLBText(int nIndex) const
{
    const ComboWidget* c = Combo(m_hWnd);
    return (c && nIndex >= 0 && nIndex < c->count()) ? FromQString(c->itemText(nIndex)) : CString();
}

// ---------------------------------------------------------------- dialogs

class DialogWindow : public QDialog
{
public:
    // No parent widget. The hints give a title bar, a system menu and a close box, and with
    // CustomizeWindowHint nothing else.
    explicit DialogWindow(CDialog* owner)
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
        , m_owner(owner)
    {
    }

    // Escape and the close box.
    void reject() override { m_owner->OnCancel(); }
    // Neither override closes the window itself. Escape, the close box and accept() reach the
    // owner's OnCancel or OnOK, and the window stays open unless the owner ends it.
    void accept() override { m_owner->OnOK(); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Without a local file among the URLs the event is left unaccepted, so the drop is
        // refused.
        if (!LocalFiles(event->mimeData()).empty())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        const std::vector<CString> files = LocalFiles(event->mimeData());
        if (files.empty())
            return;
        event->acceptProposedAction();
        m_owner->OnDropFiles(files);
    }

private:
    // Keeps only URLs naming local files, as paths with the platform's separators, in the order
    // the URLs came; null mime data gives an empty list.
    static std::vector<CString> LocalFiles(const QMimeData* mime)
    {
        std::vector<CString> files;
        if (mime)
            for (const QUrl& url : mime->urls())
                if (url.isLocalFile())
                    files.push_back(FromQString(QDir::toNativeSeparators(url.toLocalFile())));
        return files;
    }

private:
    CDialog* m_owner;
};

CDialog::CDialog(int nIDTemplate, CWnd*)
    : m_nIDTemplate(nIDTemplate)
{
}

CDialog::~CDialog() = default;

namespace
{
// Average character width and height of the dialog font, from which dialog
// units are converted: 4 horizontal and 8 vertical units per base unit.
struct BaseUnits
{
    int x;
    int y;
};

BaseUnits DialogBaseUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average advance of the 52 letters, halved and rounded: letters 364 pixels wide give 364
    // / 26 = 14, then (14 + 1) / 2 = 7 pixels. y is the font's line height.
    return {(fm.horizontalAdvance(alphabet) / 26 + 1) / 2, fm.height()};
}

QFont DialogFont(const DialogTemplate& tmpl)
{
    // Starts from the application font, so only the family (unless MS Shell Dlg) and the point
    // size come from the template.
    QFont font = QApplication::font();
    // "MS Shell Dlg" names the desktop's dialog font: use the application's.
    if (QString::fromUtf8(tmpl.fontFace) != QLatin1String("MS Shell Dlg"))
        font.setFamily(QString::fromUtf8(tmpl.fontFace));
    font.setPointSize(tmpl.pointSize);
    return font;
}
} // namespace

bool CDialog::CreateWindowFromTemplate()
{
    const DialogTemplate* tmpl = AfxFindTemplate(m_nIDTemplate);
    if (!tmpl)
        return false;
    m_window = std::make_unique<DialogWindow>(this);
    QDialog* w = m_window.get();
    Attach(w, m_nIDTemplate);
    const QFont font = DialogFont(*tmpl);
    w->setFont(font);
    const BaseUnits bu = DialogBaseUnits(font);
    // Converts dialog units to pixels, rounded to nearest. With base units 7 and 16, x = 50 gives
    // (350 + 2) / 4 = 88 pixels and y = 14 gives (224 + 4) / 8 = 28.
    auto px = [&](int x) { return (x * bu.x + 2) / 4; };
    auto py = [&](int y) { return (y * bu.y + 4) / 8; };
    w->setWindowTitle(QString::fromUtf8(tmpl->caption));
    w->setFixedSize(px(tmpl->cx), py(tmpl->cy));

    std::vector<QWidget*> tabOrder;
    std::vector<QWidget*> groups;
    // The first enabled control with WS_TABSTOP, in template order; Create focuses it when
    // OnInitDialog returns TRUE.
    QWidget* firstFocus = nullptr;
    for (int i = 0; i < tmpl->count; ++i)
    {
        const DialogItem& item = tmpl->items[i];
        const QString text = QString::fromUtf8(item.text ? item.text : "");
        const int id = item.id;
        QWidget* control = nullptr;
        switch (item.kind)
        {
        case CK_EDIT:
        {
            auto* edit = new EditWidget(w);
            edit->SetNumberOnly(item.style & ES_NUMBER);
            edit->setReadOnly(item.style & ES_READONLY);
            edit->setAlignment((item.style & ES_CENTER) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
            edit->setFrame(item.style & WS_BORDER);
            // id is captured by value, so each control reports its own ID to Notify; the other
            // notifying controls do the same.
            edit->SetOnChange([this, id] { Notify(EN_CHANGE, id); });
            control = edit;
            break;
        }
        case CK_LABEL:
        {
            auto* label = new QLabel(text, w);
            label->setAlignment(((item.style & SS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
            label->setTextFormat(Qt::PlainText);
            control = label;
            break;
        }
        case CK_BUTTON:
        case CK_DEFBUTTON:
        {
            auto* button = new QPushButton(text, w);
            // Every button is auto-default, so the focused button takes Enter; a CK_DEFBUTTON
            // takes it when no button has focus.
            button->setAutoDefault(true);
            button->setDefault(item.kind == CK_DEFBUTTON);
            QObject::connect(button, &QPushButton::clicked, w, [this, id] { Notify(BN_CLICKED, id); });
            control = button;
            break;
        }
        case CK_GROUPBOX:
        {
            auto* group = new QGroupBox(text, w);
            // A frame only: clicks reach the controls it surrounds.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            groups.push_back(group);
            control = group;
            break;
        }
        case CK_LISTBOX:
        {
            auto* list = new ListWidget(w);
            list->SetOnSelChange([this, id] { Notify(LBN_SELCHANGE, id); });
            control = list;
            break;
        }
        case CK_COMBOBOX:
        {
            auto* combo = new ComboWidget(w, item.style & CBS_SORT);
            combo->SetOnSelChange([this, id] { Notify(CBN_SELCHANGE, id); });
            control = combo;
            break;
        }
        }
        // The height of a combo box includes its dropped-down list; the
        // closed box is one edit line high.
        const int height = item.kind == CK_COMBOBOX ? std::max(py(12), control->sizeHint().height()) : py(item.cy);
        control->setGeometry(px(item.x), py(item.y), px(item.cx), height);
        if (item.accessibleName)
            control->setAccessibleName(QString::fromUtf8(item.accessibleName));
        if (item.style & WS_DISABLED)
            control->setEnabled(false);
        // Labels and group boxes keep their default focus policy and never enter the tab chain.
        const bool focusable = item.kind != CK_LABEL && item.kind != CK_GROUPBOX;
        if (focusable)
        {
            if (item.style & WS_TABSTOP)
            {
                control->setFocusPolicy(Qt::StrongFocus);
                tabOrder.push_back(control);
                if (!firstFocus && !(item.style & WS_DISABLED))
                    firstFocus = control;
            }
            else
                control->setFocusPolicy(Qt::ClickFocus);
        }
        // IDC_STATIC controls are not looked up by ID; a repeated ID maps to the last control that
        // has it.
        if (id != IDC_STATIC)
            m_controls[id] = control;
    }
    for (size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // lower() puts each group box at the bottom of its siblings, so the controls it frames are
    // drawn over it.
    for (QWidget* group : groups)
        group->lower();
    m_pFirstFocus = firstFocus;
    return true;
}

BOOL CDialog::Create()
{
    if (!CreateWindowFromTemplate())
        return FALSE;
    // Cleared before OnInitDialog, so an EndDialog call made there is seen by DoModal, which then
    // skips exec.
    m_bEnded = false;
    // TRUE: focus goes to the first control in tab order that takes it.
    if (OnInitDialog() && m_pFirstFocus)
        m_pFirstFocus->setFocus();
    m_window->show();
    // Each queued function is posted with a zero timeout, so it runs once the event loop turns
    // after showing; with the window as context, it is dropped if the window is destroyed first.
    for (std::function<void()>& fn : m_whenShown)
        QTimer::singleShot(0, m_window.get(), std::move(fn));
    m_whenShown.clear();
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    if (!Create())
        return -1;
    // Returns m_nResult, not exec's value, so a dialog ended during OnInitDialog still reports the
    // code given to EndDialog.
    if (!m_bEnded)
        m_window->exec();
    return m_nResult;
}

void CDialog::EndDialog(int nResult)
{
    // Stored first, so DoModal returns it whether or not a window exists; done() ends exec with
    // the same code.
    m_nResult = nResult;
    m_bEnded = true;
    if (m_window)
        m_window->done(nResult);
}

void CDialog::DragAcceptFiles(BOOL bAccept)
{
    if (m_window)
        m_window->setAcceptDrops(bAccept != FALSE);
}

void CDialog::RunWhenShown(std::function<void()> fn)
{
    // A visible window runs the function on the next event loop pass; otherwise the function waits
    // in m_whenShown until Create posts it.
    if (m_window && m_window->isVisible())
        QTimer::singleShot(0, m_window.get(), std::move(fn));
    else
        m_whenShown.push_back(std::move(fn));
}


// ---------------------------------------------------------------- menus

// A window here has no menu of its own.
CMenu* CWnd::GetSystemMenu(BOOL)
{
    return nullptr;
}

BOOL CMenu::AppendMenu(UINT, unsigned long long, const char*)
{
    return FALSE;
}
