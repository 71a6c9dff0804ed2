// Writes the game's background music as a Standard MIDI File.
#include "score.h"
#include "smfwriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: midigen <output.mid>\n");
        return 2;
    }
    std::uint32_t endTick = 0;
    std::vector<MidiTrack> tracks = ComposeMainTheme(endTick);
    if (!WriteSmf(argv[1], TicksPerQuarter, std::move(tracks), endTick)) {
        std::fprintf(stderr, "midigen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
