// Runs a program with arguments through the shell and collects its exit
// status, standard output and standard error.
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct ProgramRun
{
    int status;
    std::string out, err;
};

inline ProgramRun Program(const std::string& exe, const std::string& args)
{
    char errName[] = "/tmp/sorbelin-err-XXXXXX";
    ::close(::mkstemp(errName));
    const std::string command = exe + " " + args + " 2>" + errName;
    FILE* p = ::popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int status = ::pclose(p);
    std::ifstream errIn(errName);
    const std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    std::remove(errName);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err};
}
