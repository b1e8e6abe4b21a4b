// Sorbelin - numbering of the display names of added list items.
#pragma once

#include <cstdint>

// The number of a new item of a list that holds nItems items, given the
// list's name counter; updates the counter. Together with RaiseNameCounter
// on every removal it keeps the names in a list distinct.
inline int32_t NextNameNumber(int32_t nItems, int32_t& counter)
{
    if (nItems >= counter)
        return nItems;
    if (nItems == 0)
    {
        counter = 1;
        return 0;
    }
    return counter++;
}

// Before an item is removed from a list of nItems items.
inline void RaiseNameCounter(int32_t nItems, int32_t& counter)
{
    if (counter < nItems)
        counter = nItems;
}
