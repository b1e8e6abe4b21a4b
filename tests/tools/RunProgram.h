// Runs a program with arguments through the shell and collects its exit
// status, standard output and standard error; and a temporary folder for
// the files a test hands it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

struct ProgramRun
{
    int status;
    std::string out, err;
};

// A text with its line ends as LF: standard error (and the editor's output)
// is a text stream, which ends lines with CR LF on Windows.
inline std::string WithoutCr(std::string text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// A path from a UTF-8 name, on every system.
inline std::filesystem::path Utf8Path(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A new, empty folder under the system's temporary folder.
inline std::string NewTempFolder(const std::string& prefix)
{
    std::random_device random;
    std::filesystem::path path;
    do
        path = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
    while (!std::filesystem::create_directory(path));
    return path.string();
}

inline ProgramRun Program(const std::string& exe, const std::string& args)
{
    const std::string errName = NewTempFolder("sorbelin-err-") + "/err";
    std::string program = exe;
#ifdef _WIN32
    // cmd.exe reads a / in the program's name as the start of an option.
    for (char& c : program)
        if (c == '/')
            c = '\\';
#endif
    const std::string command = program + " " + args + " 2>" + errName;
    std::string out;
    char buf[4096];
    size_t n;
#ifdef _WIN32
    // The command line is UTF-8 here and UTF-16 for the system.
    const std::string& line = command;
    std::wstring wide(static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    FILE* p = ::_wpopen(wide.c_str(), L"rb");
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int status = ::_pclose(p);
#else
    FILE* p = ::popen(command.c_str(), "r");
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int raw = ::pclose(p);
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    std::ifstream errIn(errName, std::ios::binary);
    const std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    errIn.close();
    std::filesystem::remove_all(std::filesystem::path(errName).parent_path());
#ifdef _WIN32
    return {status, out, WithoutCr(err)};
#else
    return {status, out, err};
#endif
}
