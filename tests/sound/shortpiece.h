#pragma once

#include <QByteArray>

// A MIDI file of a few seconds of chords: renders in a moment.
QByteArray ShortMidi();
