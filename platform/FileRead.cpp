// Sorbelin - reading whole files by their UTF-8 paths.
#include "FileRead.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace
{
std::wstring Wide(const CString& utf8)
{
    // The first call has no buffer and returns the UTF-16 length needed; the second call fills a
    // string of exactly that length. The length is passed explicitly, so no terminating zero is
    // counted.
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.GetString(), utf8.GetLength(), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.GetString(), utf8.GetLength(), wide.data(), n);
    return wide;
}
} // namespace

bool LookAtFile(const CString& path, FileFacts& facts, std::string* reason)
{
    struct _stat64 st;
    // _wstat64 reports a 64-bit size, so files over 2 GiB give their full size.
    if (::_wstat64(Wide(path).c_str(), &st) != 0)
    {
        if (reason)
            *reason = std::strerror(errno);
        return false;
    }
    // Anything that is neither a regular file nor a folder, such as a device, leaves both flags
    // false.
    facts.regular = (st.st_mode & _S_IFMT) == _S_IFREG;
    facts.folder = (st.st_mode & _S_IFMT) == _S_IFDIR;
    facts.size = static_cast<uint64_t>(st.st_size);
    return true;
}

ReadOnlyFile::ReadOnlyFile(const CString& path)
{
    // _O_BINARY passes the bytes through without CR-LF translation, and _O_NOINHERIT keeps child
    // processes from getting the descriptor. On failure m_fd is -1, which IsOpen reports.
    m_fd = ::_wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_fd >= 0)
        ::_close(m_fd);
}

long long ReadOnlyFile::Read(void* p, size_t n)
{
    // _read takes an unsigned count and returns an int, so one call reads at most INT_MAX bytes. A
    // caller gets fewer bytes than it asked for and must read again.
    return ::_read(m_fd, p, static_cast<unsigned>(n > INT_MAX ? INT_MAX : n));
}
#else
#include <unistd.h>

bool LookAtFile(const CString& path, FileFacts& facts, std::string* reason)
{
    struct stat st;
    // stat follows symbolic links, so a link reports what it points to.
    if (::stat(path.GetString(), &st) != 0)
    {
        if (reason)
            *reason = std::strerror(errno);
        return false;
    }
    facts.regular = S_ISREG(st.st_mode);
    facts.folder = S_ISDIR(st.st_mode);
    facts.size = static_cast<uint64_t>(st.st_size);
    return true;
}

ReadOnlyFile::ReadOnlyFile(const CString& path)
{
    // O_CLOEXEC closes the descriptor in any program this one executes.
    m_fd = ::open(path.GetString(), O_RDONLY | O_CLOEXEC);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

long long ReadOnlyFile::Read(void* p, size_t n)
{
    for (;;)
    {
        const ssize_t got = ::read(m_fd, p, n);
        // A read interrupted by a signal is retried, instead of being reported as -1.
        if (got < 0 && errno == EINTR)
            continue;
        return got;
    }
}
#endif
