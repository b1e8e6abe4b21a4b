// Sorbelin - the application object. It holds the one schedule document
// for the whole run and runs the main dialog.
#pragma once

#include "platform/WinApp.h"
#include "schedule/ScheduleDocument.h"

class CVelmoraApp : public CWinApp, public CScheduleDocument
{
public:
    CVelmoraApp();
    ~CVelmoraApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CVelmoraApp theApp;
