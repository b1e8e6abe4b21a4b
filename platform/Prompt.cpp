// Sorbelin - the prompt in use.
#include "Prompt.h"

namespace
{
CPrompt* g_pPrompt = nullptr;
}

CPrompt& AfxGetPrompt()
{
    // While no prompt is installed, every call goes to the backend's system prompt.
    return g_pPrompt ? *g_pPrompt : AfxSystemPrompt();
}

void AfxSetPrompt(CPrompt* prompt)
{
    g_pPrompt = prompt;
}

bool IsLongMessage(const CString& text)
{
    constexpr int kMaxBoxLines = 40;
    int lines = 1;
    // Counting stops once 41 lines have been seen (40 newlines), so a huge text is not scanned to
    // its end. The 8000-character test catches long texts with few lines.
    for (int i = 0; i < text.GetLength() && lines <= kMaxBoxLines; ++i)
        lines += text[i] == '\n';
    return lines > kMaxBoxLines || text.GetLength() > 8000;
}
