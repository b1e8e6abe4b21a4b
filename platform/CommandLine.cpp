// Sorbelin - the program's arguments as UTF-8 texts.
#include "CommandLine.h"

#ifdef _WIN32
#include <cstdio>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv)
{
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
    {
        // With length -1 the count includes the terminating zero, so n - 1 bytes are kept; a
        // failed conversion returns 0 and gives an empty argument.
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
        if (n > 1)
            ::WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), n, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    return args;
}

int RunWithUtf8Arguments(int argc, wchar_t** wargv, int (*main)(int, char**))
{
    std::vector<std::string> args = Utf8Arguments(argc, wargv);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // The list ends with a null pointer, as main expects. The pointers refer to the strings in
    // args, which stay alive until main returns.
    argv.push_back(nullptr);
    return main(argc, argv.data());
}

void UseParentConsole()
{
    // Output already goes somewhere (a pipe or a file): keep it there.
    if (::GetStdHandle(STD_OUTPUT_HANDLE) != nullptr && ::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) != 0)
        return;
    // This fails when the parent has no console, and then output stays where it was.
    if (::AttachConsole(ATTACH_PARENT_PROCESS))
    {
        // stdout and stderr are reopened on the parent's console so that the program's text
        // appears there.
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
}
#endif
