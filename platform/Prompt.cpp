// Sorbelin - message boxes and file dialogs.
#include "Prompt.h"

#include "QtText.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

namespace
{
CQtPrompt g_qtPrompt;
CPrompt* g_pPrompt = nullptr;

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
// A message too long for a box that fits the screen (a file preview of a
// long route) is shown in a scrolling text field, with the same caption and
// the one OK button.
void RunLongMessage(QWidget* owner, const CString& caption, const CString& text)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(ToQString(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new QPlainTextEdit(&dialog);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    view->setPlainText(shown);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.resize(720, 480);
    dialog.exec();
}
} // namespace

void CQtPrompt::ShowMessage(QWidget* owner, const CString& caption, const CString& text)
{
    constexpr int kMaxBoxLines = 40;
    int lines = 1;
    for (int i = 0; i < text.GetLength() && lines <= kMaxBoxLines; ++i)
        lines += text[i] == '\n';
    if (lines > kMaxBoxLines || text.GetLength() > 8000)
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

CPrompt& AfxGetPrompt()
{
    return g_pPrompt ? *g_pPrompt : g_qtPrompt;
}

void AfxSetPrompt(CPrompt* prompt)
{
    g_pPrompt = prompt;
}
