// Sorbelin - reading whole files by their UTF-8 paths, on Linux and on
// Windows (where paths reach the system as UTF-16).
#pragma once

#include "CString.h"

#include <cstdint>
#include <string>

struct FileFacts
{
    bool regular = false;
    bool folder = false;
    uint64_t size = 0;
};

// What the path names; false, with the system's reason, when it names
// nothing that can be looked at.
bool LookAtFile(const CString& path, FileFacts& facts, std::string* reason);

// A file opened for reading, closed when the object goes.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const CString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Reads up to n bytes at p: how many were read, 0 at the end of the
    // file, -1 on failure.
    long long Read(void* p, size_t n);

private:
    int m_fd = -1;
};
