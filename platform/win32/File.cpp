// Sorbelin - files written by the editor, on the Win32 API.
//
// The text goes to a new file in the target's folder; Close flushes it and
// puts it in the target's place with ReplaceFile, which keeps the target's
// attributes and security, or with MoveFileEx when there was no target.
#include "platform/File.h"
#include "platform/win32/WinApi.h"

// One open write: the system handle, the target path and, unless the target is written in place,
// the temporary file that Close moves into the target's place.
struct FileHandle
{
    HANDLE file = INVALID_HANDLE_VALUE;
    std::wstring target;
    std::wstring temporary; // empty: the target is written in place
};

namespace
{
CString SystemMessage(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    // Without a system text the message is "Error" and the code. Trailing line breaks, spaces and
    // periods are cut, so "Access is denied.\r\n" becomes "Access is denied".
    std::wstring text = n && buffer ? std::wstring(buffer, n) : L"Error " + std::to_wstring(error);
    if (buffer)
        ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    return Narrow(text);
}

std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    // "C:\d\r.txt" gives "C:\d", "\r.txt" keeps the lone backslash, and a bare name gives "." for
    // the current folder.
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::wstring NameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}
} // namespace

CFile::CFile() = default;

CFile::CFile(const char* lpszFileName, UINT nOpenFlags)
{
    CFileException error("", "");
    // Open's failure reason is thrown, so a CFile built this way is either open or never
    // constructed.
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw error;
}

CFile::~CFile()
{
    // A file never closed is abandoned through Abort, which deletes any temporary.
    Abort();
}

BOOL CFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    m_strFileName = lpszFileName;
    auto fail = [&](CString reason) {
        if (pError)
            *pError = CFileException(m_strFileName, std::move(reason));
        return FALSE;
    };
    // Only whole files are written; an existing file is replaced whole.
    if (!(nOpenFlags & modeCreate))
        return fail("Files are only written whole.");

    auto handle = std::make_unique<FileHandle>();
    handle->target = Wide(lpszFileName);
    WIN32_FILE_ATTRIBUTE_DATA facts;
    // A directory under the target's name counts as no file.
    const bool existing = ::GetFileAttributesExW(handle->target.c_str(), GetFileExInfoStandard, &facts) &&
                          !(facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    // A file with further names is written in place, which keeps them.
    m_inPlace = false;
    if (existing)
    {
        HANDLE h = ::CreateFileW(handle->target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
        BY_HANDLE_FILE_INFORMATION info;
        if (h != INVALID_HANDLE_VALUE)
        {
            // The handle has no access rights and is used only to read the link count; if the file
            // cannot be opened, m_inPlace stays false.
            m_inPlace = ::GetFileInformationByHandle(h, &info) && info.nNumberOfLinks > 1;
            ::CloseHandle(h);
        }
    }
    DWORD error = 0;
    if (!m_inPlace)
    {
        const std::wstring folder = FolderOf(handle->target);
        const std::wstring base = folder + L"\\." + NameOf(handle->target) + L".";
        // Tries up to 100 names from consecutive counts. Target C:\d\r.txt at tick count 12345678
        // tries C:\d\.r.txt.345678.tmp, then .345679.tmp. CREATE_NEW fails on a taken name and the
        // next one is tried; any other error stops the loop.
        for (unsigned n = ::GetTickCount(), tries = 0; tries < 100; ++n, ++tries)
        {
            handle->temporary = base + std::to_wstring(n % 1000000) + L".tmp";
            handle->file = ::CreateFileW(handle->temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle->file != INVALID_HANDLE_VALUE)
                break;
            error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                break;
        }
        if (handle->file == INVALID_HANDLE_VALUE)
        {
            handle->temporary.clear();
            // The folder takes no new file, but the file itself may be
            // writable: then it is written in place.
            if (existing && !(facts.dwFileAttributes & FILE_ATTRIBUTE_READONLY) &&
                (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT))
                m_inPlace = true;
        }
    }
    if (m_inPlace)
    {
        handle->temporary.clear();
        // Opening the existing file and setting its end at offset 0 empties it while keeping its
        // identity, links and attributes; other writers are shut out.
        handle->file = ::CreateFileW(handle->target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle->file == INVALID_HANDLE_VALUE)
            error = ::GetLastError();
        else if (!::SetEndOfFile(handle->file))
        {
            error = ::GetLastError();
            ::CloseHandle(handle->file);
            handle->file = INVALID_HANDLE_VALUE;
        }
    }
    if (handle->file == INVALID_HANDLE_VALUE)
        return fail(SystemMessage(error));
    m_file = std::move(handle);
    return TRUE;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (!m_file)
        throw CFileException(m_strFileName, "The file is not open.");
    const char* p = static_cast<const char*>(lpBuf);
    while (nCount > 0)
    {
        DWORD written = 0;
        // WriteFile may write less than asked, so the loop resumes where it stopped; a write of 0
        // bytes counts as failure.
        if (!::WriteFile(m_file->file, p, nCount, &written, nullptr) || written == 0)
        {
            // The reason is read before Abort, whose own calls could change the last error. Abort
            // deletes the temporary, so a later Close finds nothing to do.
            const CString reason = SystemMessage(::GetLastError());
            Abort();
            throw CFileException(m_strFileName, reason);
        }
        p += written;
        nCount -= written;
    }
}

void CFile::Close()
{
    if (!m_file)
        return;
    FileHandle& f = *m_file;
    DWORD error = 0;
    // Only the first failure of flush or close is kept.
    if (!::FlushFileBuffers(f.file))
        error = ::GetLastError();
    if (!::CloseHandle(f.file) && !error)
        error = ::GetLastError();
    f.file = INVALID_HANDLE_VALUE;
    if (!error && !f.temporary.empty())
    {
        // ReplaceFileW needs an existing target. When it fails, e.g. for a new file, MoveFileExW
        // moves the temporary in and replaces any target.
        const bool replaced =
            ::ReplaceFileW(f.target.c_str(), f.temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                           nullptr) ||
            ::MoveFileExW(f.temporary.c_str(), f.target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!replaced)
            error = ::GetLastError();
    }
    // On failure the temporary is deleted; unless the target was written in place, it keeps its
    // old content.
    if (error && !f.temporary.empty())
        ::DeleteFileW(f.temporary.c_str());
    // Released before throwing, so the destructor's Abort finds nothing left to do.
    m_file.reset();
    if (error)
        throw CFileException(m_strFileName, SystemMessage(error));
}

void CFile::Abort()
{
    if (!m_file)
        return;
    if (m_file->file != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_file->file);
    // A write in place has no temporary, so whatever was written stays in the target.
    if (!m_file->temporary.empty())
        ::DeleteFileW(m_file->temporary.c_str());
    m_file.reset();
}
