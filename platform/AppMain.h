// Sorbelin - the program's entry routine.
#pragma once

class CWinApp;

// Starts Qt, names the application after the executable, and runs app's
// InitInstance. Returns the program's exit status.
int AfxWinMain(CWinApp& app, int argc, char** argv);

// Start-up hooks that the desktop needs nothing for; kept so that start-up
// reads in its order.
struct INITCOMMONCONTROLSEX
{
    unsigned long dwSize;
    unsigned long dwICC;
};
constexpr unsigned long ICC_WIN95_CLASSES = 0xFF;
inline int InitCommonControlsEx(const INITCOMMONCONTROLSEX*) { return 1; }
inline void AfxEnableControlContainer() {}
