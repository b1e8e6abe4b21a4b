// Sorbelin - message boxes and file dialogs.
#include "Prompt.h"

#include "QtText.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace
{
CQtPrompt g_qtPrompt;
CPrompt* g_pPrompt = nullptr;

void RunBox(QWidget* owner, QMessageBox::Icon icon, const CString& caption, const CString& text)
{
    QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::Ok, owner);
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

void CQtPrompt::ShowMessage(QWidget* owner, const CString& caption, const CString& text)
{
    RunBox(owner, QMessageBox::NoIcon, caption, text);
}

void CQtPrompt::ShowError(QWidget* owner, const CString& caption, const CString& text)
{
    RunBox(owner, QMessageBox::Warning, caption, text);
}

bool CQtPrompt::RunFileDialog(QWidget* owner, const FileDialogRequest& request, FileDialogResult& result)
{
    QFileDialog dialog(owner);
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
