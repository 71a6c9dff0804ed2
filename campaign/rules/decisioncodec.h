#pragma once

#include "campaign/rules/bytecodec.h"
#include "campaign/rules/decisions.h"

#include <vector>

// A campaign's decisions in the game's files: a u32 count, then per
// decision its kind (u8), the number of its values (u8) and each value (u8).
// Nations, answers and rows of lists all fit a byte.
void WriteDecisions(TByteWriter& out, const std::vector<TDecision>& decisions);

// False for anything no campaign could have decided: an unknown kind, a
// value out of its kind's range, more values than the kind takes, or a
// count larger than the bytes left could hold (nothing is reserved for it).
bool ReadDecisions(TByteReader& in, std::vector<TDecision>& decisions);

// Whether one decision could be made at all, whatever the position.
bool PlausibleDecision(const TDecision& decision);
