/*
 * Composes the forty-bar piece from note strings and a table of chord roots. Each voice function
 * builds one track on its own, placing notes at absolute ticks computed from the bar number, so
 * the parts line up only because they share the same bar layout. The melody strings are parsed
 * into tones and laid end to end, while koto, bass and strings derive their notes from the root of
 * each bar. Channels are shared across tracks: the koto channel is set up in the arpeggio track
 * but also plays in the melody track.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

namespace {
// With 480 ticks to a quarter, a sixteenth is 120 ticks and a bar 1920. TicksPerQuarter must stay
// divisible by 4, or the grid drifts from the beat.
constexpr std::uint32_t Sixteenth = TicksPerQuarter / 4;
constexpr std::uint32_t Bar = 16 * Sixteenth;
constexpr int BarCount = 40;

// General MIDI programs (zero-based) and the channel each voice uses.
enum Channel { Shakuhachi, Shamisen, Violin, Koto, Pizzicato, Strings, Taiko, Timpani, Percussion = 9 };
constexpr int ShakuhachiProgram = 77, ShamisenProgram = 106, ViolinProgram = 40, KotoProgram = 107,
              PizzicatoProgram = 45, StringsProgram = 48, TaikoProgram = 116, TimpaniProgram = 47;
// On the percussion channel the key selects an instrument, so these are not pitches. The taiko
// keys below are real pitches, played on a melodic channel.
constexpr int ChineseCymbal = 52, HighWoodBlock = 76;
constexpr int TaikoLow = 45, TaikoHigh = 52;

constexpr int PitchClasses[] = {2, 4, 6, 9, 11}; // D E F# A B

bool InMode(int key) { return std::find(std::begin(PitchClasses), std::end(PitchClasses), key % 12) != std::end(PitchClasses); }

// The k-th tone of the mode above key (k = 0: key itself, or the next tone up).
int ModeTone(int key, int k)
{
    // A key outside the mode first moves up to the next tone, and only then are k steps counted.
    // From E4 (64), k = 1 gives F#4 (66) and k = 2 gives A4 (69).
    while (!InMode(key))
        ++key;
    while (k-- > 0)
        do
            ++key;
        while (!InMode(key));
    return key;
}

struct Tone {
    int Key; // 0: rest
    std::uint32_t Sixteenths;
};

// "A4/4 D5/4 R/4": name, optional sharp, octave (C4 = 60) and length in sixteenths.
std::vector<Tone> Phrase(const std::string& text)
{
    // Indexed by letter, so it starts at A, while the values count semitones from C. Phrases may
    // use only the letters A to G and R.
    static const int Semitone[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    std::vector<Tone> tones;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        const auto slash = word.find('/');
        const auto length = static_cast<std::uint32_t>(std::stoi(word.substr(slash + 1)));
        // A rest still needs an entry, because its length moves the notes after it.
        if (word[0] == 'R') {
            tones.push_back({0, length});
            continue;
        }
        int key = Semitone[word[0] - 'A'];
        std::size_t i = 1;
        if (word[i] == '#') {
            ++key;
            ++i;
        }
        // Octave 4 starts at 60, hence the + 1: A4 is 9 + 12 * 5 = 69, and F#5 is 6 + 12 * 6 = 78.
        key += 12 * (std::stoi(word.substr(i, slash - i)) + 1);
        tones.push_back({key, length});
    }
    return tones;
}

// Six bars of 16 sixteenths, to be completed by a two-bar cadence. The trailing space matters:
// without it the last note and the first of the cadence would join into one word.
const std::string MelodyA = "A4/4 D5/4 E5/2 F#5/2 E5/4  D5/6 B4/2 A4/8  B4/4 D5/4 E5/4 A5/4  F#5/8 E5/4 D5/2 E5/2 "
                            "F#5/4 A5/4 B5/2 A5/2 F#5/4  E5/6 D5/2 E5/4 F#5/4 ";
const std::string CadenceHome = "A5/4 F#5/2 E5/2 D5/4 B4/4  D5/12 R/4";
const std::string CadenceOpen = "E5/4 F#5/2 A5/2 B5/4 A5/4  A5/12 R/4";
// Eight full bars. Nothing checks the sums, so a changed length must be balanced within its bar,
// or all later notes of the phrase shift against the other voices.
const std::string MelodyB = "B4/8 A4/4 F#4/4  E4/4 F#4/4 A4/8  B4/4 D5/4 E5/4 D5/2 B4/2  A4/12 R/4 "
                            "F#4/4 A4/4 B4/4 D5/4  E5/8 F#5/4 E5/2 D5/2  B4/6 A4/2 F#4/4 E4/4  B4/12 R/4";
const std::string MelodyOutro = "A5/4 F#5/4 E5/4 D5/4  B4/4 A4/4 B4/2 D5/6  D5/16";

// Chord root of every bar (octave 3), which the koto, bass and strings follow.
constexpr int D3 = 50, E3 = 52, A2 = 45, B2 = 47;
// A missing entry would compile and leave root 0 for the last bars, so the rows must add up to
// BarCount.
constexpr int Roots[BarCount] = {
    D3, D3, B2, A2,                          // intro
    D3, B2, E3, A2, D3, E3, A2, D3,          // A
    D3, B2, E3, A2, D3, E3, A2, A2,          // A'
    B2, E3, B2, A2, D3, E3, A2, B2,          // B
    D3, B2, E3, A2, D3, E3, A2, D3,          // A''
    D3, B2, D3, D3,                          // outro
};

std::uint32_t BarTick(int bar) { return static_cast<std::uint32_t>(bar) * Bar; }

// Plays a phrase from the start of a bar. legato scales only how long a note sounds, not when the
// next one starts: at 0.95 a quarter of 480 ticks sounds for about 456, leaving a short breath.
void PlayPhrase(MidiTrack& track, int channel, int bar, const std::string& text, int transpose, int velocity,
                double legato)
{
    std::uint32_t tick = BarTick(bar);
    for (const Tone& tone : Phrase(text)) {
        const std::uint32_t length = tone.Sixteenths * Sixteenth;
        if (tone.Key) {
            const bool downbeat = tick % Bar == 0;
            // Accents add up: at velocity 84, a half note on the downbeat is played at 98.
            const int accent = (downbeat ? 10 : 0) + (tone.Sixteenths >= 8 ? 4 : 0);
            // The floor of 60 ticks keeps a small legato factor from reducing a note to nothing.
            track.Note(tick, std::max<std::uint32_t>(Sixteenth / 2, std::uint32_t(length * legato)), channel,
                       tone.Key + transpose, velocity + accent);
        }
        tick += length;
    }
}

void SetUpChannel(MidiTrack& track, int channel, int program, int volume, int pan, int reverb)
{
    // A negative program means the channel gets no program change, as for percussion.
    if (program >= 0)
        track.Program(0, channel, program);
    track.Controller(0, channel, 7, volume);
    track.Controller(0, channel, 10, pan);
    track.Controller(0, channel, 91, reverb);
    track.Controller(0, channel, 11, 127);
}

MidiTrack KotoArpeggios()
{
    MidiTrack track{"Koto", {}};
    SetUpChannel(track, Koto, KotoProgram, 88, 44, 60);
    for (int bar = 0; bar < BarCount - 1; ++bar) {
        const int root = Roots[bar];
        // Eight eighths rising and falling over the root. On D3 (50) they are 50, 57, 62, 64, 66,
        // 62, 57, 64; the upper neighbours come from ModeTone so that they stay in the mode on any
        // root.
        const int pattern[8] = {root, root + 7, root + 12, ModeTone(root + 12, 1),
                                ModeTone(root + 12, 2), root + 12, root + 7, ModeTone(root + 12, 1)};
        // The intro and the B section are played softer.
        const bool quiet = bar < 4 || (bar >= 20 && bar < 28);
        for (int i = 0; i < 8; ++i)
            track.Note(BarTick(bar) + std::uint32_t(i) * 2 * Sixteenth, 2 * Sixteenth, Koto, pattern[i],
                       (quiet ? 52 : 64) + (i == 0 ? 14 : i % 2 ? 0 : 6));
    }
    // Last bar: one low pluck, then the fill of the drums.
    track.Note(BarTick(BarCount - 1), 4 * Sixteenth, Koto, D3, 80);
    track.Note(BarTick(BarCount - 1), 4 * Sixteenth, Koto, D3 + 7, 70);
    return track;
}

MidiTrack PizzicatoBass()
{
    MidiTrack track{"Pizzicato", {}};
    SetUpChannel(track, Pizzicato, PizzicatoProgram, 96, 84, 50);
    // Enters with the first melody and leaves the last bar free. Keys lie an octave below the
    // table's roots, so D3 gives 38, 45, 50, 45.
    for (int bar = 4; bar < BarCount - 1; ++bar) {
        const int root = Roots[bar];
        const int line[4] = {root, root + 7, root + 12, root + 7};
        for (int beat = 0; beat < 4; ++beat)
            track.Note(BarTick(bar) + std::uint32_t(beat) * 4 * Sixteenth, 2 * Sixteenth, Pizzicato, line[beat] - 12,
                       beat == 0 ? 96 : 76);
    }
    return track;
}

MidiTrack StringPad()
{
    MidiTrack track{"Strings", {}};
    SetUpChannel(track, Strings, StringsProgram, 72, 64, 80);
    for (int bar = 0; bar < BarCount; ++bar) {
        if (bar >= 4 && bar < 12)
            continue; // the first melody stands alone over koto and bass
        const int root = Roots[bar];
        // In the last bar the pad stops after two beats, just where the taiko fill begins.
        const std::uint32_t length = bar == BarCount - 1 ? 8 * Sixteenth : Bar;
        const int velocity = bar < 4 ? 40 : bar == BarCount - 1 ? 44 : 52;
        for (const int key : {root - 12, root + 7 - 12, root})
            track.Note(BarTick(bar), length, Strings, key, velocity);
    }
    return track;
}

MidiTrack Melodies()
{
    MidiTrack track{"Melody", {}};
    SetUpChannel(track, Shakuhachi, ShakuhachiProgram, 112, 64, 70);
    SetUpChannel(track, Shamisen, ShamisenProgram, 108, 54, 60);
    SetUpChannel(track, Violin, ViolinProgram, 100, 74, 75);
    // Intro: a shamisen call.
    PlayPhrase(track, Shamisen, 2, "B4/2 D5/2 E5/4 D5/2 B4/2 A4/4  D5/4 R/4 A4/2 B4/2 D5/4", 0, 74, 1.0);
    PlayPhrase(track, Shakuhachi, 4, MelodyA + CadenceHome, 0, 84, 0.95);
    PlayPhrase(track, Shamisen, 12, MelodyA + CadenceOpen, 0, 84, 1.0);
    // Doubles the shamisen an octave up on the arpeggios' channel. The lowest key here is 81 and
    // the arpeggios reach at most 69, so neither part's note-offs can cut the other's notes.
    PlayPhrase(track, Koto, 12, MelodyA + CadenceOpen, 12, 50, 1.0);
    PlayPhrase(track, Violin, 20, MelodyB, 0, 82, 0.98);
    PlayPhrase(track, Shakuhachi, 28, MelodyA + CadenceHome, 0, 90, 0.95);
    PlayPhrase(track, Violin, 28, MelodyA + CadenceHome, -12, 64, 0.98);
    PlayPhrase(track, Shakuhachi, 36, MelodyOutro, 0, 86, 0.97);
    PlayPhrase(track, Violin, 36, MelodyOutro, -12, 62, 0.97);
    return track;
}

MidiTrack Drums()
{
    MidiTrack track{"Drums", {}};
    SetUpChannel(track, Taiko, TaikoProgram, 104, 64, 50);
    SetUpChannel(track, Timpani, TimpaniProgram, 92, 70, 60);
    SetUpChannel(track, Percussion, -1, 84, 60, 60);
    // Beats count from 0 in quarters and may be fractional: beat 1.5 lies 720 ticks into the bar.
    const auto at = [](int bar, double beat) { return BarTick(bar) + std::uint32_t(beat * 4 * Sixteenth); };

    for (int bar = 0; bar < BarCount - 1; ++bar) {
        // Light bars keep only the two low strokes.
        const bool light = bar < 2 || (bar >= 20 && bar < 28);
        track.Note(at(bar, 0), Sixteenth, Taiko, TaikoLow, bar % 4 == 0 ? 118 : 104);
        track.Note(at(bar, 2), Sixteenth, Taiko, TaikoLow, 88);
        if (!light) {
            track.Note(at(bar, 1.5), Sixteenth, Taiko, TaikoHigh, 62);
            track.Note(at(bar, 3), Sixteenth, Taiko, TaikoHigh, 58);
            track.Note(at(bar, 3.5), Sixteenth, Taiko, TaikoHigh, 70);
        }
        if (bar >= 28 && bar < 36)
            for (int beat = 0; beat < 4; ++beat)
                track.Note(at(bar, beat + 0.5), Sixteenth, Percussion, HighWoodBlock, 44);
    }
    // Section starts: cymbal and timpani, with a timpani roll just before.
    for (const int bar : {0, 4, 12, 20, 28, 38}) {
        // Rings for two bars, so the stroke in bar 38 ends exactly with the piece.
        track.Note(at(bar, 0), 2 * Bar, Percussion, ChineseCymbal, bar == 0 ? 96 : 84);
        track.Note(at(bar, 0), 4 * Sixteenth, Timpani, Roots[bar] - 12, 100);
        // Bar 0 has no bar before it to hold a roll. Elsewhere four sixteenths on the new
        // section's root swell through 56, 68, 80 and 92 into the stroke at 100.
        if (bar > 0)
            for (int i = 0; i < 4; ++i)
                track.Note(at(bar - 1, 3 + i * 0.25), Sixteenth, Timpani, Roots[bar] - 12, 56 + i * 12);
    }
    // The last bar: a final stroke, then a fill that leads back to the start.
    track.Note(at(BarCount - 1, 0), Sixteenth, Taiko, TaikoLow, 112);
    // Eight sixteenths fill beats 2 and 3, rising from 70 to 112, and the last ends on the final
    // tick, so the loop restarts without a gap.
    for (int i = 0; i < 8; ++i)
        track.Note(at(BarCount - 1, 2 + i * 0.25), Sixteenth, Taiko, i % 2 ? TaikoHigh : TaikoLow, 70 + i * 6);
    return track;
}
}

std::vector<MidiTrack> ComposeMainTheme(std::uint32_t& endTick)
{
    MidiTrack conductor{"Korvantis", {}};
    conductor.Tempo(0, 100);
    conductor.TimeSignature(0, 4, 4);
    // 40 bars of 1920 ticks make 76800. The conductor track goes first because a type 1 file keeps
    // its tempo map in the first track.
    endTick = BarTick(BarCount);
    return {conductor, Melodies(), KotoArpeggios(), PizzicatoBass(), StringPad(), Drums()};
}
