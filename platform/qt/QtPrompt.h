// Sorbelin - Qt's message boxes and file dialogs.
#pragma once

#include "platform/Prompt.h"

// Shows the platform prompts with Qt: plain message boxes, a scrolling line view for long
// messages, warnings, and Qt's own file dialog.
class CQtPrompt : public CPrompt
{
public:
    void ShowMessage(QWidget* owner, const CString& caption, const CString& text) override;
    void ShowError(QWidget* owner, const CString& caption, const CString& text) override;
    bool RunFileDialog(QWidget* owner, const FileDialogRequest& request, FileDialogResult& result) override;
};
