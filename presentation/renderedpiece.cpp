#include "presentation/renderedpiece.h"

#include "platform/safefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr int Block = 64; // the synthesiser's own step: the player acts once per block
constexpr float FullScale = 32767.0f;
constexpr int FrameBytes = 2 * sizeof(std::int16_t);

struct EndWatch {
    const fluid::Api* Fluid = nullptr;
    fluid::player_t* Player = nullptr;
    bool PastStart = false;
    bool Ended = false;
};

// The same test as the live player's: the last tick reached after an earlier one.
int WatchTicks(void* data, int tick)
{
    auto* watch = static_cast<EndWatch*>(data);
    const int total = watch->Fluid->player_get_total_ticks(watch->Player);
    if (tick < total)
        watch->PastStart = true;
    else if (total > 0 && watch->PastStart)
        watch->Ended = true;
    return fluid::Ok;
}

// The file: a fixed header, then the first pass's own frames and the later
// pass's, 16-bit stereo in the machine's byte order (which the magic and
// the version, read back, also check).
constexpr char Magic[8] = {'K', 'V', 'M', 'U', 'S', 'I', 'C', '\n'};
constexpr std::uint32_t FormatVersion = 1;
constexpr std::uint32_t SharesTailFlag = 1;
struct FileHeader {
    char Magic[8];
    std::uint32_t Version;
    std::uint32_t HeaderBytes;
    unsigned char Key[32];
    std::uint32_t Rate;
    std::uint32_t Flags;
    std::int64_t FirstFrames, FirstEnd, LaterFrames, LaterEnd;
    std::uint64_t Checksum;
};
static_assert(sizeof(FileHeader) == 96);

QByteArray KeyDigest(const QByteArray& key) { return QCryptographicHash::hash(key, QCryptographicHash::Sha256); }

// A fast checksum against damage (not against tampering): a cut, zeroed or
// changed stretch of samples changes it.
class Checksum {
public:
    void Add(const void* data, std::size_t bytes)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        while (bytes >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
            p += 8;
            bytes -= 8;
        }
        // Chunk ends fall on whole frames: a remainder is half a word.
        if (bytes > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, bytes);
            Mix(word ^ (std::uint64_t(bytes) << 56));
        }
    }
    std::uint64_t Value() const { return State ^ (State >> 29); }

private:
    void Mix(std::uint64_t word)
    {
        State += word * 0xC2B2AE3D27D4EB4FULL;
        State = (State << 31 | State >> 33) * 0x9E3779B185EBCA87ULL;
    }
    std::uint64_t State = 0x27D4EB2F165667C5ULL;
};

std::atomic<int> RenderingsStarted{0};

} // namespace

int TRenderedPiece::Renderings() { return RenderingsStarted; }

std::unique_ptr<TRenderedPiece> TRenderedPiece::Render(const fluid::Api& fluid, const QString& soundFont,
                                                       const QByteArray& midi, int rewindFrames,
                                                       const std::atomic<bool>& cancel)
{
    ++RenderingsStarted;
    fluid::settings_t* settings = fluid.new_settings();
    if (!settings)
        return nullptr;
    fluid::ConfigureSynth(fluid, settings);
    fluid.settings_setnum(settings, "synth.gain", ReferenceGain);
    fluid::synth_t* synth = fluid.new_synth(settings);
    fluid::player_t* player = nullptr;
    EndWatch watch;
    std::unique_ptr<TRenderedPiece> piece;
    if (synth && fluid.synth_sfload(synth, soundFont.toLocal8Bit().constData(), 1) != fluid::Failed
        && (player = fluid.new_player(synth))
        && fluid.player_add_mem(player, midi.constData(), std::size_t(midi.size())) == fluid::Ok) {
        watch = {&fluid, player};
        fluid.player_set_tick_callback(player, &WatchTicks, &watch);
        fluid.player_play(player);
        double rate = 44100;
        fluid.settings_getnum(settings, "synth.sample-rate", &rate);
        try {
            piece.reset(new TRenderedPiece);
            piece->Rate = int(rate);
            float block[Block * 2];
            // The first pass, up to the rewind.
            std::int64_t firstEnd = -1;
            while (!cancel && (firstEnd < 0 || piece->First.Length < firstEnd + rewindFrames)) {
                // A piece whose end never comes is left to the live synthesiser.
                if (fluid.player_get_status(player) != fluid::PlayerPlaying) {
                    piece.reset();
                    break;
                }
                fluid.synth_write_float(synth, Block, block, 0, 2, block, 1, 2);
                if (watch.Ended && firstEnd < 0)
                    firstEnd = piece->First.Length;
                if (!piece->First.Append(block, Block)) {
                    piece.reset();
                    break;
                }
            }
            watch.PastStart = watch.Ended = false;
            if (!piece || cancel || fluid.player_seek(player, 0) != fluid::Ok)
                piece.reset();
            else
                piece->FirstEnd = firstEnd;
            // The second pass, then its tail until the player ends (a grace
            // period after the last voice) or nothing is left to hear.
            std::int64_t lastSound = 0;
            const auto maxTailFrames = std::int64_t(30 * rate);
            while (piece && !cancel) {
                fluid.synth_write_float(synth, Block, block, 0, 2, block, 1, 2);
                Samples& later = piece->Later;
                if (watch.Ended && piece->LaterEnd == 0)
                    piece->LaterEnd = later.Length;
                if (!later.Append(block, Block))
                    piece.reset();
                else {
                    for (const float sample : block)
                        if (std::lround(sample * FullScale) != 0)
                            lastSound = later.Length;
                    if (piece->LaterEnd > 0
                        && (fluid.player_get_status(player) != fluid::PlayerPlaying
                            || later.Length - lastSound > std::int64_t(rate)
                            || later.Length - piece->LaterEnd > maxTailFrames))
                        break;
                }
            }
            if (cancel)
                piece.reset();
            if (piece) {
                piece->Later.Truncate(std::max(lastSound, piece->LaterEnd));
                piece->ShareFirstPass();
            }
        } catch (const std::bad_alloc&) {
            piece.reset();
        }
    }
    if (player) {
        fluid.player_stop(player);
        fluid.delete_player(player);
    }
    if (synth)
        fluid.delete_synth(synth);
    fluid.delete_settings(settings);
    return piece;
}

// The passes differ while the first one's ring and the channel settings it
// left behind are heard in the second. Once the two come out the same to the
// last sample up to the rewind, and that before the end of the piece, they
// share the rest: the same notes from the same state ring out the same.
void TRenderedPiece::ShareFirstPass()
{
    std::int64_t same = First.Length;
    while (same > 0) {
        const std::int64_t frame = same - 1;
        if (frame >= Later.Length || std::memcmp(First.At(frame), Later.At(frame), FrameBytes) != 0)
            break;
        --same;
    }
    if (same <= FirstEnd && FirstEnd == LaterEnd) {
        First.Truncate(same);
        SharesTail = true;
    }
}

std::unique_ptr<TRenderedPiece> TRenderedPiece::FromSamples(const std::vector<float>& stereo, std::int64_t endFrame)
{
    std::unique_ptr<TRenderedPiece> piece(new TRenderedPiece);
    if (!piece->Later.Append(stereo.data(), int(stereo.size() / 2)))
        return nullptr;
    piece->FirstEnd = piece->LaterEnd = endFrame;
    piece->SharesTail = true;
    return piece;
}

std::int64_t TRenderedPiece::Frames(Pass pass) const
{
    if (pass == Pass::Later)
        return Later.Length;
    return SharesTail ? std::max(First.Length, Later.Length) : First.Length;
}

// A sample beyond full scale would have to be clipped, which the live
// synthesiser does not do: such a piece stays live.
bool TRenderedPiece::Samples::Append(const float* stereo, int frames)
{
    for (int i = 0; i < frames; ++i, ++Length) {
        if (std::size_t(Length >> ChunkBits) == Chunks.size())
            Chunks.emplace_back(new std::int16_t[ChunkFrames * 2]);
        std::int16_t* to = At(Length);
        for (int c = 0; c < 2; ++c) {
            const float value = std::round(stereo[i * 2 + c] * FullScale);
            if (!(std::fabs(value) <= FullScale))
                return false;
            to[c] = std::int16_t(value);
        }
    }
    return true;
}

bool TRenderedPiece::Samples::Grow(std::int64_t frames)
{
    try {
        while (std::int64_t(Chunks.size()) * ChunkFrames < Length + frames)
            Chunks.emplace_back(new std::int16_t[ChunkFrames * 2]);
    } catch (const std::bad_alloc&) {
        return false;
    }
    Length += frames;
    return true;
}

void TRenderedPiece::Samples::Truncate(std::int64_t frames)
{
    Length = std::min(Length, frames);
    Chunks.resize(std::size_t((Length + ChunkFrames - 1) >> ChunkBits));
}

void TRenderedPiece::Samples::MixInto(float* stereo, std::int64_t from, std::int64_t to, std::int64_t offset,
                                      float factor) const
{
    to = std::min(to, Length);
    while (from < to) {
        const std::int64_t inChunk = from & (ChunkFrames - 1);
        const std::int64_t count = std::min(to - from, ChunkFrames - inChunk);
        float* out = stereo + (from - offset) * 2;
        const std::int16_t* source = At(from);
        for (std::int64_t i = 0; i < count * 2; ++i)
            out[i] += float(source[i]) * factor;
        from += count;
    }
}

void TRenderedPiece::MixInto(Pass pass, float* stereo, std::int64_t from, int frames, float scale) const
{
    const float factor = scale / FullScale;
    const std::int64_t first = std::max<std::int64_t>(from, 0);
    const std::int64_t last = from + frames;
    if (pass == Pass::Later) {
        Later.MixInto(stereo, first, last, from, factor);
        return;
    }
    First.MixInto(stereo, first, last, from, factor);
    if (SharesTail)
        Later.MixInto(stereo, std::max(first, First.Length), last, from, factor);
}

bool TRenderedPiece::Save(const QString& path, const QByteArray& key, const std::atomic<bool>& cancel) const
{
    FileHeader header{};
    std::memcpy(header.Magic, Magic, sizeof Magic);
    header.Version = FormatVersion;
    header.HeaderBytes = sizeof header;
    const QByteArray digest = KeyDigest(key);
    std::memcpy(header.Key, digest.constData(), sizeof header.Key);
    header.Rate = std::uint32_t(Rate);
    header.Flags = SharesTail ? SharesTailFlag : 0;
    header.FirstFrames = First.Length;
    header.FirstEnd = FirstEnd;
    header.LaterFrames = Later.Length;
    header.LaterEnd = LaterEnd;
    // Over the header too: where the passes divide is as much the sound as the samples are.
    Checksum sum;
    sum.Add(&header, sizeof header);
    for (const Samples* samples : {&First, &Later})
        for (std::int64_t frame = 0; frame < samples->Length; frame += Samples::ChunkFrames)
            sum.Add(samples->At(frame), std::size_t(std::min(Samples::ChunkFrames, samples->Length - frame)) * FrameBytes);
    header.Checksum = sum.Value();

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QString target = WriteTarget(path);
    if (target.isEmpty())
        return false;
    QSaveFile file(target);
    // Unbuffered, so that a short write (a full disk) shows at once and
    // the previous file stays.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    bool written = file.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header);
    for (const Samples* samples : {&First, &Later})
        for (std::int64_t frame = 0; written && !cancel && frame < samples->Length; frame += Samples::ChunkFrames) {
            const qint64 bytes = std::min(Samples::ChunkFrames, samples->Length - frame) * FrameBytes;
            written = file.write(reinterpret_cast<const char*>(samples->At(frame)), bytes) == bytes;
        }
    if (!written || cancel) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::int64_t TRenderedPiece::MaxPassFrames(double pieceSeconds, int rate)
{
    // The piece, its ring after the end (cut off after MaxTailSeconds) and
    // the rewind; a second more for the blocks either ends in.
    constexpr double MaxTailSeconds = 30;
    if (!(pieceSeconds >= 0) || pieceSeconds > 24 * 3600.0)
        return 0;
    return std::int64_t((pieceSeconds + MaxTailSeconds + 1) * rate);
}

std::unique_ptr<TRenderedPiece> TRenderedPiece::Load(const QString& path, const QByteArray& key, int rate,
                                                     double pieceSeconds, const std::atomic<bool>& cancel)
{
    QFile file;
    if (!OpenRegularFile(path, file))
        return nullptr;
    FileHeader header{};
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header))
        return nullptr;
    const QByteArray digest = KeyDigest(key);
    if (std::memcmp(header.Magic, Magic, sizeof Magic) != 0 || header.Version != FormatVersion
        || header.HeaderBytes != sizeof header || std::memcmp(header.Key, digest.constData(), sizeof header.Key) != 0
        || header.Rate != std::uint32_t(rate) || (header.Flags & ~SharesTailFlag) != 0)
        return nullptr;
    // Every bound is checked against the file's real size before a sample is read.
    const std::int64_t maxFrames = MaxPassFrames(pieceSeconds, rate);
    const bool sharesTail = header.Flags & SharesTailFlag;
    if (header.FirstFrames < 0 || header.FirstFrames > maxFrames || header.LaterFrames < 0
        || header.LaterFrames > maxFrames || header.LaterEnd < 0 || header.LaterEnd > header.LaterFrames
        || header.FirstEnd < 0 || header.FirstEnd > (sharesTail ? header.LaterFrames : header.FirstFrames)
        || file.size() != qint64(sizeof header) + (header.FirstFrames + header.LaterFrames) * FrameBytes)
        return nullptr;

    std::unique_ptr<TRenderedPiece> piece(new TRenderedPiece);
    piece->Rate = int(header.Rate);
    piece->FirstEnd = header.FirstEnd;
    piece->LaterEnd = header.LaterEnd;
    piece->SharesTail = sharesTail;
    Checksum sum;
    const std::uint64_t checksum = header.Checksum;
    header.Checksum = 0;
    sum.Add(&header, sizeof header);
    for (const auto& [samples, frames] : {std::pair{&piece->First, header.FirstFrames}, {&piece->Later, header.LaterFrames}}) {
        if (!samples->Grow(frames))
            return nullptr;
        for (std::int64_t frame = 0; frame < frames; frame += Samples::ChunkFrames) {
            if (cancel)
                return nullptr;
            const qint64 bytes = std::min(Samples::ChunkFrames, frames - frame) * FrameBytes;
            char* to = reinterpret_cast<char*>(samples->At(frame));
            if (file.read(to, bytes) != bytes)
                return nullptr;
            sum.Add(to, std::size_t(bytes));
        }
    }
    if (sum.Value() != checksum)
        return nullptr;
    return piece;
}
