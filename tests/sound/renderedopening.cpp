#include "renderedopening.h"

#include "presentation/fluidsynthplayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {
// The 16-bit stereo samples of a WAV file.
std::vector<float> ReadWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray d = file.readAll();
    if (d.size() < 12 || d.left(4) != "RIFF" || d.mid(8, 4) != "WAVE")
        return {};
    std::vector<float> samples;
    bool pcm16Stereo = false;
    for (qsizetype at = 12; at + 8 <= d.size();) {
        const QByteArray id = d.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(d.constData() + at + 4);
        if (id == "fmt ")
            pcm16Stereo = qFromLittleEndian<quint16>(d.constData() + at + 8) == 1
                          && qFromLittleEndian<quint16>(d.constData() + at + 10) == 2
                          && qFromLittleEndian<quint16>(d.constData() + at + 22) == 16;
        else if (id == "data" && pcm16Stereo) {
            const qsizetype count = std::min<qsizetype>(size, d.size() - at - 8) / 2;
            for (qsizetype i = 0; i < count; ++i)
                samples.push_back(qFromLittleEndian<qint16>(d.constData() + at + 8 + 2 * i) / 32768.0f);
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}
} // namespace

std::vector<float> RenderedOpening(const QString& midiFile, double seconds, int& rate, double playedBefore)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("opening.wav"));
    {
        TFluidSynthPlayer player(wav);
        if (playedBefore > 0) {
            // The file is written anew by the second play.
            if (!player.Open(midiFile) || !player.Play())
                return {};
            player.RenderFrames(int(playedBefore * player.SampleRate()));
            player.Stop();
            player.Close();
        }
        if (!player.Open(midiFile) || !player.Play())
            return {};
        rate = player.SampleRate();
        player.RenderFrames(int(seconds * rate));
        player.Close();
    }
    return ReadWav(wav);
}
