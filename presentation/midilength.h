#pragma once

#include <QByteArray>
#include <optional>

// How long a standard MIDI file plays, in seconds, by its tempo map: from
// its first tick to the last event of its longest track. Nothing when the
// bytes are not such a file.
std::optional<double> MidiSeconds(const QByteArray& midi);
