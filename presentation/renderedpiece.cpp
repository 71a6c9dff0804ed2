#include "presentation/renderedpiece.h"

#include "platform/safefile.h"
#include "presentation/midilength.h"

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
constexpr qint64 FrameBytes = 2 * sizeof(std::int16_t);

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

// The file: a fixed header, then the frames, 16-bit stereo in the machine's
// byte order (which the magic and the version, read back, also check).
constexpr char Magic[8] = {'K', 'V', 'M', 'U', 'S', 'I', 'C', '\n'};
constexpr std::uint32_t FormatVersion = 2;
struct FileHeader {
    char Magic[8];
    std::uint32_t Version;
    std::uint32_t HeaderBytes;
    unsigned char Key[32];
    std::uint32_t Rate;
    std::uint32_t Flags;
    std::int64_t Frames, End;
    std::uint64_t Checksum;
};
static_assert(sizeof(FileHeader) == 80);

// A fast checksum against damage (not against tampering): a cut, zeroed or
// changed stretch of samples changes it.
std::uint64_t Checksum(const void* data, std::size_t bytes, std::uint64_t state = 0x27D4EB2F165667C5ULL)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (; bytes >= 8; p += 8, bytes -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        state += word * 0xC2B2AE3D27D4EB4FULL;
        state = (state << 31 | state >> 33) * 0x9E3779B185EBCA87ULL;
    }
    std::uint64_t rest = bytes;
    std::memcpy(&rest, p, bytes); // frames are 4 bytes: at most one is left
    return (state ^ (rest * 0x165667B19E3779F9ULL)) ^ (state >> 29);
}

std::uint64_t Checksum(FileHeader header, const std::vector<std::int16_t>& samples)
{
    header.Checksum = 0;
    return Checksum(samples.data(), samples.size() * sizeof(std::int16_t), Checksum(&header, sizeof header));
}

std::atomic<int> RenderingsStarted{0};

} // namespace

int TRenderedPiece::Renderings() { return RenderingsStarted; }

std::int64_t TRenderedPiece::MaxFrames(double pieceSeconds, int rate)
{
    // A second more for the blocks the pass and its ring end in.
    if (!(pieceSeconds >= 0) || pieceSeconds > 24 * 3600.0)
        return 0;
    return std::int64_t((pieceSeconds + MaxTailSeconds + 1) * rate);
}

std::unique_ptr<TRenderedPiece> TRenderedPiece::Render(const fluid::Api& fluid, const QString& soundFont,
                                                       const QByteArray& midi, const std::atomic<bool>& cancel)
{
    ++RenderingsStarted;
    const std::optional<double> seconds = MidiSeconds(midi);
    fluid::settings_t* settings = fluid.new_settings();
    if (!seconds || !settings)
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
        const std::int64_t maxFrames = MaxFrames(*seconds, int(rate));
        try {
            piece.reset(new TRenderedPiece);
            piece->Rate = int(rate);
            piece->End = -1;
            float block[Block * 2];
            std::int64_t lastSound = 0;
            // The pass, then its ring until the player ends (a grace period
            // after the last voice) or nothing is left to hear.
            while (piece && !cancel) {
                fluid.synth_write_float(synth, Block, block, 0, 2, block, 1, 2);
                if (watch.Ended && piece->End < 0)
                    piece->End = piece->Frames();
                if (!piece->Append(block, Block) || piece->Frames() > maxFrames) {
                    piece.reset(); // a piece whose end never comes stays live
                    break;
                }
                for (const float sample : block)
                    if (std::lround(sample * FullScale) != 0)
                        lastSound = piece->Frames();
                const bool stopped = fluid.player_get_status(player) != fluid::PlayerPlaying;
                if (piece->End < 0 && stopped)
                    piece.reset();
                else if (piece->End >= 0
                         && (stopped || piece->Frames() - lastSound > std::int64_t(rate)
                             || piece->Frames() - piece->End > std::int64_t(MaxTailSeconds * rate)))
                    break;
            }
            if (cancel)
                piece.reset();
            if (piece)
                piece->Samples.resize(std::size_t(std::max(lastSound, piece->End)) * 2);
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

std::unique_ptr<TRenderedPiece> TRenderedPiece::FromSamples(const std::vector<float>& stereo, std::int64_t endFrame)
{
    std::unique_ptr<TRenderedPiece> piece(new TRenderedPiece);
    if (!piece->Append(stereo.data(), int(stereo.size() / 2)))
        return nullptr;
    piece->End = endFrame;
    return piece;
}

// A sample beyond full scale would have to be clipped, which the live
// synthesiser does not do: such a piece stays live.
bool TRenderedPiece::Append(const float* stereo, int frames)
{
    for (int i = 0; i < frames * 2; ++i) {
        const float value = std::round(stereo[i] * FullScale);
        if (!(std::fabs(value) <= FullScale))
            return false;
        Samples.push_back(std::int16_t(value));
    }
    return true;
}

void TRenderedPiece::MixInto(float* stereo, std::int64_t from, int frames, float scale) const
{
    const float factor = scale / FullScale;
    const std::int64_t first = std::max<std::int64_t>(from, 0);
    const std::int64_t last = std::min(from + frames, Frames());
    const std::int16_t* source = Samples.data() + first * 2;
    float* out = stereo + (first - from) * 2;
    for (std::int64_t i = 0; i < (last - first) * 2; ++i)
        out[i] += float(source[i]) * factor;
}

bool TRenderedPiece::Save(const QString& path, const QByteArray& key, const std::atomic<bool>& cancel) const
{
    FileHeader header{};
    std::memcpy(header.Magic, Magic, sizeof Magic);
    header.Version = FormatVersion;
    header.HeaderBytes = sizeof header;
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    std::memcpy(header.Key, digest.constData(), sizeof header.Key);
    header.Rate = std::uint32_t(Rate);
    header.Frames = Frames();
    header.End = End;
    // Over the header too: where the pass ends is as much the sound as the samples are.
    header.Checksum = Checksum(header, Samples);

    const QString target = WriteTarget(path);
    if (target.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(target);
    // Unbuffered, so that a short write (a full disk) shows at once and
    // the previous file stays.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const qint64 bytes = Frames() * FrameBytes;
    const bool written = file.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header)
                         && file.write(reinterpret_cast<const char*>(Samples.data()), bytes) == bytes;
    if (!written || cancel) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    if (std::memcmp(header.Magic, Magic, sizeof Magic) != 0 || header.Version != FormatVersion
        || header.HeaderBytes != sizeof header || std::memcmp(header.Key, digest.constData(), sizeof header.Key) != 0
        || header.Rate != std::uint32_t(rate) || header.Flags != 0)
        return nullptr;
    // Every bound is checked before a sample is read: the pass ends within a
    // second of where the piece does, the ring is no longer than it may be,
    // and the file is exactly as long as the header says.
    const double pieceEnd = pieceSeconds * rate;
    if (header.End < 0 || !(std::fabs(double(header.End) - pieceEnd) <= rate) || header.Frames < header.End
        || header.Frames > MaxFrames(pieceSeconds, rate)
        || file.size() != qint64(sizeof header) + header.Frames * FrameBytes)
        return nullptr;
    std::unique_ptr<TRenderedPiece> piece(new TRenderedPiece);
    piece->Rate = rate;
    piece->End = header.End;
    try {
        piece->Samples.resize(std::size_t(header.Frames) * 2);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    constexpr qint64 Chunk = qint64(1) << 20;
    char* to = reinterpret_cast<char*>(piece->Samples.data());
    for (qint64 done = 0, total = header.Frames * FrameBytes; done < total; done += Chunk) {
        const qint64 bytes = std::min(Chunk, total - done);
        if (cancel || file.read(to + done, bytes) != bytes)
            return nullptr;
    }
    if (Checksum(header, piece->Samples) != header.Checksum)
        return nullptr;
    return piece;
}
