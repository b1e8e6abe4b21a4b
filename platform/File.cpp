// Sorbelin - files written by the editor.
#include "File.h"

#include "QtText.h"

#include <QSaveFile>

CFile::CFile() = default;

CFile::CFile(const char* lpszFileName, UINT nOpenFlags)
{
    // The exception starts empty and is thrown only when Open fails, after Open has filled it in.
    CFileException error("", "");
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw error;
}

CFile::~CFile()
{
    Abort();
}

BOOL CFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Reopening first cancels anything an earlier Open left unfinished, so that earlier target
    // keeps its old content.
    Abort();
    m_strFileName = lpszFileName;
    auto file = std::make_unique<QSaveFile>(QString::fromUtf8(lpszFileName));
    // Only new whole files are written; an existing file is replaced whole.
    if (!(nOpenFlags & modeCreate) || !file->open(QIODevice::WriteOnly))
    {
        // Without modeCreate the save file is never opened, so the reason is a fixed text.
        // Otherwise it is the error that open reported.
        if (pError)
            *pError = CFileException(m_strFileName, (nOpenFlags & modeCreate)
                                                        ? FromQString(file->errorString())
                                                        : CString("Files are only written whole."));
        return FALSE;
    }
    m_file = std::move(file);
    return TRUE;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (!m_file)
        throw CFileException(m_strFileName, "The file is not open.");
    const qint64 written = m_file->write(static_cast<const char*>(lpBuf), nCount);
    // A short write counts as a failure. What was written so far is cancelled before the throw, so
    // a later Close finds no file and returns at once.
    if (written != static_cast<qint64>(nCount))
    {
        const CString reason = FromQString(m_file->errorString());
        Abort();
        throw CFileException(m_strFileName, reason);
    }
}

void CFile::Close()
{
    if (!m_file)
        return;
    const bool ok = m_file->commit();
    // The reason is read before the reset, because it belongs to the handle being dropped.
    const CString reason = FromQString(m_file->errorString());
    // The handle is dropped even when commit fails. The destructor's Abort then has nothing to
    // cancel, and a second Close returns at once.
    m_file.reset();
    if (!ok)
        throw CFileException(m_strFileName, reason);
}

void CFile::Abort()
{
    if (m_file)
    {
        // Cancelling before the reset tells the save file to discard what was written, instead of
        // putting it in place of the target.
        m_file->cancelWriting();
        m_file.reset();
    }
}
