#pragma once

#include <array>
#include <cstdint>

// A general's luck numbers (武運): distinct values 1 to 9 in the order drawn.
// Never more than nine, so a fixed array keeps a duel free of allocations.
class TBuunList {
public:
    int Count() const { return Size; }
    int operator[](int index) const { return Values[static_cast<std::size_t>(index)]; }
    bool Contains(int value) const { return (Mask >> value) & 1u; }
    bool Full() const { return Size == 9; }

    void Clear()
    {
        Size = 0;
        Mask = 0;
    }
    void Append(int value)
    {
        Values[static_cast<std::size_t>(Size++)] = static_cast<std::int8_t>(value);
        Mask |= 1u << value;
    }
    void Delete(int index);

private:
    std::array<std::int8_t, 9> Values{};
    int Size = 0;
    std::uint32_t Mask = 0;
};

// One draw per level point; a number already held is lost.
void DrawBuun(int shouki, TBuunList& list);

// Adds up to n new numbers, stopping once all nine are held.
void AddBuun(TBuunList& list, int n);

// Takes away up to n numbers at random, never the last one.
void RemoveBuun(TBuunList& list, int n);
