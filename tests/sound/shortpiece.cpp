/*
 * Builds a one-track MIDI file in memory, events first, because the track header needs their byte
 * count.
 */
#include "shortpiece.h"

#include <initializer_list>

QByteArray ShortMidi()
{
    QByteArray track;
    const auto event = [&](int delta, std::initializer_list<int> bytes) {
        // The delta is written as one byte, so it must stay below 128.
        track += char(delta);
        for (const int b : bytes)
            track += char(b);
    };
    event(0, {0xC0, 48});
    for (const int root : {60, 65, 67, 60}) {
        event(0, {0x90, root, 100});
        event(0, {0x90, root + 4, 90});
        event(0, {0x90, root + 7, 90});
        event(96, {0x80, root, 0});
        event(0, {0x80, root + 4, 0});
        event(0, {0x80, root + 7, 0});
    }
    event(0, {0xFF, 0x2F, 0});
    // The explicit 14 keeps the zero bytes from ending the string.
    QByteArray file("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
    const auto size = quint32(track.size());
    file += "MTrk";
    // Big-endian: 103 track bytes give 0, 0, 0, 0x67.
    for (const int shift : {24, 16, 8, 0})
        file += char((size >> shift) & 0xFF);
    return file + track;
}
