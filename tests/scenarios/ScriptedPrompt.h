// Sorbelin tests: a prompt that records what the program shows and answers
// file dialogs from a script, in place of the system's boxes and dialogs.
#pragma once

#include "platform/Prompt.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Records what the program shows and answers file dialogs from a script.
class ScriptedPrompt : public CPrompt
{
public:
    void ShowMessage(HWND, const CString& caption, const CString& text) override
    {
        captions.push_back(caption.str());
        messages.push_back(text.str());
    }
    void ShowError(HWND, const CString&, const CString& text) override { errors.push_back(text.str()); }
    bool RunFileDialog(HWND, const FileDialogRequest& request, FileDialogResult& result) override
    {
        requests.push_back(request);
        if (answers.empty() || !answers.front())
        {
            if (!answers.empty())
                answers.pop_front();
            return false;
        }
        result = *answers.front();
        answers.pop_front();
        return true;
    }

    // The next file dialog picks folder/name; Cancel() makes it cancel.
    void Choose(const std::string& folder, const std::string& name)
    {
        answers.push_back(FileDialogResult{CString(folder), CString(name)});
    }
    void Cancel() { answers.push_back(std::nullopt); }

    std::vector<std::string> messages;
    std::vector<std::string> captions;
    std::vector<std::string> errors;
    std::vector<FileDialogRequest> requests;
    std::deque<std::optional<FileDialogResult>> answers;
};

