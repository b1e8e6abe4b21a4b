// Sorbelin - files written by the editor.
//
// A file opened with modeCreate is written to a new file beside the target
// and replaces the target only when Close has written and flushed all of
// it; until then, and after any failure, the old file stays as it was.
// Where no new file can take the target's place, the target itself is
// overwritten, as a plain write would: when its folder cannot be written
// to but the file can, and when the file has further names (hard links),
// which a replacement would part from it.
// Failures raise CFileException, which the window layer reports.
#pragma once

#include "Wnd.h"

#include <memory>

// The backend's open file.
struct FileHandle;

class CFile
{
public:
    enum : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
    };

    CFile();
    // Opens as Open does, raising CFileException on failure.
    CFile(const char* lpszFileName, UINT nOpenFlags);
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    void Write(const void* lpBuf, UINT nCount);
    // Finishes the file: on success the target holds what was written.
    void Close();
    // Discards what was written; the target is left as it was.
    void Abort();

private:
    CString m_strFileName;
    std::unique_ptr<FileHandle> m_file;
    bool m_inPlace = false;
};
