// Sorbelin - message boxes and file dialogs.
#include "platform/qt/QtPrompt.h"

#include "platform/qt/QtText.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QAbstractListModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QStringList>
#include <QVBoxLayout>

namespace
{

void RunBox(QWidget* owner, QMessageBox::Icon icon, const CString& caption, const CString& text)
{
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon, ToQString(caption), shown, QMessageBox::Ok, owner);
    // Texts such as a file preview start with '<': never take them for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// "Desc|pattern|Desc|pattern||" to Qt's name filters "Desc (pattern)".
QStringList NameFilters(const CString& filter)
{
    QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    {
        const QString& desc = parts[i];
        const QString& pattern = parts[i + 1];
        if (desc.isEmpty())
            break;
        QString patterns = pattern;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (desc.contains(QLatin1Char('(')) ? desc : desc + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}
} // namespace

namespace
{
// The lines of a text, for a view that lays out only the rows it shows: a
// preview of a route of a million waypoints opens at once. Each line is
// made when it is drawn; a line end (LF, or CR LF) is not shown.
class TextLines : public QAbstractListModel
{
public:
    explicit TextLines(const CString& text)
        : m_text(text.view())
    {
        size_t start = 0;
        while (start < m_text.size())
        {
            m_starts.push_back(start);
            const void* lf = std::memchr(m_text.data() + start, '\n', m_text.size() - start);
            start = lf ? static_cast<size_t>(static_cast<const char*>(lf) - m_text.data()) + 1 : m_text.size();
        }
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_starts.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return Line(index.row());
    }
    QString Line(int row) const
    {
        const size_t start = m_starts[static_cast<size_t>(row)];
        size_t end = static_cast<size_t>(row) + 1 < m_starts.size() ? m_starts[static_cast<size_t>(row) + 1]
                                                                       : m_text.size();
        while (end > start && (m_text[end - 1] == '\n' || m_text[end - 1] == '\r'))
            --end;
        return QString::fromUtf8(m_text.data() + start, static_cast<qsizetype>(end - start));
    }

private:
    std::string_view m_text;
    std::vector<size_t> m_starts;
};

// Read-only lines; Ctrl+C copies the selected ones.
class TextLinesView : public QListView
{
public:
    using QListView::QListView;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy))
        {
            QModelIndexList rows = selectionModel()->selectedRows();
            std::sort(rows.begin(), rows.end());
            QStringList lines;
            for (const QModelIndex& row : rows)
                lines << static_cast<const TextLines*>(model())->Line(row.row());
            QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
            return;
        }
        QListView::keyPressEvent(event);
    }
};

// A message too long for a box that fits the screen (a file preview of a
// long route) is shown in a scrolling field of its lines, with the same
// caption and the one OK button.
void RunLongMessage(QWidget* owner, const CString& caption, const CString& text)
{
    QDialog dialog(owner);
    TextLines lines(text);
    {
        CWaitCursor wait;
        dialog.setWindowTitle(ToQString(caption));
        auto* layout = new QVBoxLayout(&dialog);
        auto* view = new TextLinesView(&dialog);
        view->setAccessibleName(QStringLiteral("Text"));
        view->setUniformItemSizes(true);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        view->setModel(&lines);
        layout->addWidget(view);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        layout->addWidget(buttons);
        dialog.resize(720, 480);
    }
    dialog.exec();
}
} // namespace

void CQtPrompt::ShowMessage(QWidget* owner, const CString& caption, const CString& text)
{
    if (IsLongMessage(text))
        RunLongMessage(owner, caption, text);
    else
        RunBox(owner, QMessageBox::NoIcon, caption, text);
}

void CQtPrompt::ShowError(QWidget* owner, const CString& caption, const CString& text)
{
    RunBox(owner, QMessageBox::Warning, caption, text);
}

bool CQtPrompt::RunFileDialog(QWidget* owner, const FileDialogRequest& request, FileDialogResult& result)
{
    QFileDialog dialog(owner);
    // Qt's own dialog on every desktop: the desktop's native dialogs keep
    // lists of recent files.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(request.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (request.bOpen)
        dialog.setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    if (!(request.flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(NameFilters(request.filter));
    // The default extension may list several ("dds|.tga"); the first is used.
    QString ext = ToQString(request.defExt).section(QLatin1Char('|'), 0, 0);
    while (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    if (!request.fileName.IsEmpty())
        dialog.selectFile(ToQString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QFileInfo chosen(dialog.selectedFiles().first());
    result.folder = FromQString(QDir::toNativeSeparators(chosen.absolutePath()));
    result.name = FromQString(chosen.fileName());
    return true;
}

CPrompt& AfxSystemPrompt()
{
    static CQtPrompt prompt;
    return prompt;
}
