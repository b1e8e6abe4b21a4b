// Sorbelin - files written by the editor.
#include "platform/File.h"

#include "platform/qt/QtText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

// Writes whole files for the editor through one of two Qt devices. A QSaveFile replaces the target
// only when Close commits it; a QFile writes in place, used when the file has further hard links,
// or when only the file and not its folder is writable. Open picks the device and wraps it in a
// FileHandle. Write passes bytes through and aborts on a short write. Close commits, or flushes
// and fsyncs. Abort, also run by Open and the destructor, drops an uncommitted QSaveFile. Opening
// without modeCreate always fails.
struct FileHandle
{
    std::unique_ptr<QFileDevice> device;
};

CFile::CFile() = default;

CFile::CFile(const char* lpszFileName, UINT nOpenFlags)
{
    // Thrown only when Open fails, carrying the name and reason that Open filled in.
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
    Abort();
    m_strFileName = lpszFileName;
    const QString name = QString::fromUtf8(lpszFileName);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate;
    struct stat st;
    // Only an existing regular file counts; a missing path or a directory means a new file.
    const bool existing = ::stat(lpszFileName, &st) == 0 && S_ISREG(st.st_mode);
    std::unique_ptr<QFileDevice> file;
    bool opened = false;
    if (nOpenFlags & modeCreate)
    {
        // A file with further names is written in place, which keeps them.
        m_inPlace = existing && st.st_nlink > 1;
        if (!m_inPlace)
        {
            file = std::make_unique<QSaveFile>(name);
            opened = file->open(mode);
            // The folder takes no new file, but the file itself may be
            // writable: then it is written in place.
            const QByteArray folder = QFileInfo(name).absolutePath().toUtf8();
            // Falls back only when the file exists, its folder refuses new files, and the file
            // itself accepts writes.
            if (!opened && existing && ::access(folder.constData(), W_OK) != 0 && ::access(lpszFileName, W_OK) == 0)
                m_inPlace = true;
        }
        if (m_inPlace)
        {
            file = std::make_unique<QFile>(name);
            opened = file->open(mode);
        }
    }
    // Only whole files are written; an existing file is replaced whole.
    if (!opened)
    {
        if (pError)
            *pError = CFileException(m_strFileName, (nOpenFlags & modeCreate)
                                                        ? FromQString(file->errorString())
                                                        : CString("Files are only written whole."));
        return FALSE;
    }
    m_file = std::make_unique<FileHandle>(FileHandle{std::move(file)});
    return TRUE;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (!m_file)
        throw CFileException(m_strFileName, "The file is not open.");
    const qint64 written = m_file->device->write(static_cast<const char*>(lpBuf), nCount);
    // A short write drops the device through Abort before throwing, so a QSaveFile leaves the
    // target as it was.
    if (written != static_cast<qint64>(nCount))
    {
        const CString reason = FromQString(m_file->device->errorString());
        Abort();
        throw CFileException(m_strFileName, reason);
    }
}

void CFile::Close()
{
    if (!m_file)
        return;
    QFileDevice& device = *m_file->device;
    bool ok;
    if (auto* save = dynamic_cast<QSaveFile*>(&device))
        ok = save->commit();
    else
        ok = device.flush() && ::fsync(device.handle()) == 0 && (device.close(), device.error() == QFile::NoError);
    // Read before the reset, which destroys the device and its error text.
    const CString reason = FromQString(device.errorString());
    m_file.reset();
    if (!ok)
        throw CFileException(m_strFileName, reason);
}

void CFile::Abort()
{
    // An in-place QFile is only closed by the reset, keeping the bytes already written.
    if (m_file)
        if (auto* save = dynamic_cast<QSaveFile*>(m_file->device.get()))
            save->cancelWriting();
    m_file.reset();
}
