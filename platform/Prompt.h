// Sorbelin - the prompts the editor shows: message boxes and file dialogs.
//
// Every modal question the program asks goes through the one CPrompt in
// use. The program shows Qt's own dialogs (CQtPrompt); tests install a
// scripted prompt that records the messages and answers the file dialogs.
#pragma once

#include "CString.h"
#include "Handles.h"

using DWORD = unsigned long;

// Flags of a file dialog request.
enum : DWORD
{
    OFN_OVERWRITEPROMPT = 0x0002,
    OFN_HIDEREADONLY = 0x0004,
    OFN_NOCHANGEDIR = 0x0008,
    OFN_PATHMUSTEXIST = 0x0800,
    OFN_FILEMUSTEXIST = 0x1000,
};

struct FileDialogRequest
{
    bool bOpen = true;  // open (true) or save (false) dialog
    CString defExt;     // extension added to a name typed without one
    CString fileName;   // initial file name
    DWORD flags = 0;
    CString filter;     // "Description|pattern|...||"
};

struct FileDialogResult
{
    CString folder; // folder of the chosen file, without a trailing separator
    CString name;   // file name with its extension
};

class CPrompt
{
public:
    virtual ~CPrompt() = default;

    // A message with an OK button only and no icon, titled caption.
    virtual void ShowMessage(HWND owner, const CString& caption, const CString& text) = 0;
    // The standard error box for a failed operation.
    virtual void ShowError(HWND owner, const CString& caption, const CString& text) = 0;
    // Runs a file dialog; true and the choice when the user confirms.
    virtual bool RunFileDialog(HWND owner, const FileDialogRequest& request, FileDialogResult& result) = 0;
};

// The prompt in use; the system's dialogs unless one was installed.
CPrompt& AfxGetPrompt();
// Installs prompt (not owned); nullptr restores the system's dialogs.
void AfxSetPrompt(CPrompt* prompt);
// The system's message boxes and file dialogs (defined by the backend).
CPrompt& AfxSystemPrompt();
// Whether a message is too long for a box that fits the screen (a file
// preview of a long route): it is then shown in a scrolling field.
bool IsLongMessage(const CString& text);
