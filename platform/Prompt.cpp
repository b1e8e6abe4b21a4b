// Sorbelin - the prompt in use.
#include "Prompt.h"

namespace
{
CPrompt* g_pPrompt = nullptr;
}

CPrompt& AfxGetPrompt()
{
    return g_pPrompt ? *g_pPrompt : AfxSystemPrompt();
}

void AfxSetPrompt(CPrompt* prompt)
{
    g_pPrompt = prompt;
}
