#pragma once

#include <cstdint>
#include <span>

struct RosterEntry {
    const char* Name;
    std::int32_t Shouki;
};

struct NationTable {
    const char* KokkaName;
    const char* KunshuName;
    std::int32_t Country;
    int InitialBushou; // roster slots 1..n serve from the start
    std::span<const RosterEntry> Roster;
};

// The fixed data of nation 0, 1 or 2.
const NationTable& NationData(int kokkaNo);
