/*
 * Fills and changes a general's list of distinct luck numbers, drawing from the shared generator
 * and keeping the value array and its membership mask in step.
 */
#include "battle/rules/buun.h"

#include "platform/random.h"

void TBuunList::Delete(int index)
{
    // The bit must go before the shift below overwrites the value it is read from.
    Mask &= ~(1u << Values[static_cast<std::size_t>(index)]);
    for (int i = index; i + 1 < Size; ++i)
        Values[static_cast<std::size_t>(i)] = Values[static_cast<std::size_t>(i + 1)];
    --Size;
}

void DrawBuun(int shouki, TBuunList& list)
{
    list.Clear();
    for (int i = 0; i < shouki; ++i) {
        const int r = Random(9) + 1;
        if (!list.Contains(r))
            list.Append(r);
    }
}

void AddBuun(TBuunList& list, int n)
{
    const int target = list.Count() + n;
    while (list.Count() < target && !list.Full()) {
        const int r = Random(9) + 1;
        if (!list.Contains(r))
            list.Append(r);
    }
}

void RemoveBuun(TBuunList& list, int n)
{
    for (int i = 0; i < n && list.Count() > 1; ++i)
        list.Delete(Random(list.Count()));
}
