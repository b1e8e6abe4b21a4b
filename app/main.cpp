// Sorbelin - program entry: the command line, then the editor.
#include "app/VelmoraApp.h"
#include "platform/AppMain.h"
#include "platform/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char kUsage[] =
    "Usage: sorbelin [FILE]\n"
    "       sorbelin -- FILE\n"
    "\n"
    "Edits a line schedule file (.sch) of the vehicle simulation in a window.\n"
    "With FILE, the window opens with that schedule loaded; use -- before a\n"
    "FILE whose name begins with -.\n"
    "\n"
    "  --help     show this help\n"
    "  --version  show the version\n";
} // namespace

static int Main(int argc, char** argv)
{
    const char* file = nullptr;
    bool options = true;
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0)
            options = false;
        else if (options && std::strcmp(arg, "--help") == 0)
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        else if (options && std::strcmp(arg, "--version") == 0)
        {
            std::printf("sorbelin %s\n", SORBELIN_VERSION);
            return 0;
        }
        else if ((options && arg[0] == '-' && arg[1] != '\0') || file)
        {
            std::fprintf(stderr, "sorbelin: %s %s\n%s", file ? "one file only, not also" : "unknown option", arg,
                         kUsage);
            return 2;
        }
        else
            file = arg;
    }
    // The window layer sees the program's name only, so that no file name
    // is ever taken for one of its own options.
    if (file)
        theApp.m_arguments.push_back(CString(file));
    char* name[] = {argv[0], nullptr};
    return AfxWinMain(theApp, 1, name);
}

#ifdef _WIN32
// The arguments as UTF-16 from the system, passed on as UTF-8; help and
// errors go to the console the program was started from.
int wmain(int argc, wchar_t** wargv)
{
    UseParentConsole();
    return RunWithUtf8Arguments(argc, wargv, Main);
}
#else
int main(int argc, char** argv)
{
    return Main(argc, argv);
}
#endif
