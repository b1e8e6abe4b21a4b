// Sorbelin - the program's arguments as UTF-8 texts.
#pragma once

#ifdef _WIN32
#include <string>
#include <vector>

// The arguments Windows gives as UTF-16 (wmain), converted to UTF-8.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);
// Runs main with the arguments of wmain converted to UTF-8.
int RunWithUtf8Arguments(int argc, wchar_t** wargv, int (*main)(int, char**));
// Sends standard output and error to the console of the program that
// started this one, where a windowed program has none of its own.
void UseParentConsole();
#endif
