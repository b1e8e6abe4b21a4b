// Sorbelin - event tables.
#include "MessageMap.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The base table holds only the end marker. Its null base link ends the walk in FindHandler.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

AFX_PMSG CCmdTarget::FindHandler(UINT nCode, int nID) const
{
    // The walk goes from the most derived table to its bases. The first match wins, so a derived
    // entry hides a base entry for the same code and id.
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nCode != 0; ++e)
            if (e->nCode == nCode && e->nID == nID)
                return e->pfn;
    }
    return nullptr;
}

bool CCmdTarget::Dispatch(UINT nCode, int nID)
{
    const AFX_PMSG pfn = FindHandler(nCode, nID);
    if (!pfn)
        return false;
    (this->*pfn)();
    return true;
}
