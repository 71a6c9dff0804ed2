#include "presentation/imgfrm.h"

#include "platform/appfolder.h"
#include "presentation/silentplayer.h"
#ifdef Q_OS_WIN
#include "presentation/mcimidiplayer_win.h"
#else
#include "presentation/fluidsynthplayer.h"
#endif

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

namespace {
MusicPlayerFactory& PlayerFactory()
{
    static MusicPlayerFactory factory;
    return factory;
}

// Windows has its own MIDI sequencer; elsewhere FluidSynth plays the music.
std::unique_ptr<TMusicPlayer> MakeGamePlayer()
{
#ifdef Q_OS_WIN
    return std::make_unique<TMciMidiPlayer>();
#else
    return std::make_unique<TFluidSynthPlayer>();
#endif
}

// The synthesiser's gain per volume step. Step 3 is the game's original
// loudness; the loudest keeps the peaks of "main.mid" below full scale.
constexpr double MusicGains[Timgfrm::MusicVolumeSteps] = {0.125, 0.2, 0.315, 0.5, 0.79};
static_assert(MusicGains[Timgfrm::DefaultMusicVolume] == 0.5);
}

Timgfrm::Timgfrm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgfrm"));
    tm = new QTimer(this);
    tm->setObjectName(QStringLiteral("tm"));
    tm->setInterval(50);
    connect(tm, &QTimer::timeout, this, &Timgfrm::tmTimer);
    mplayer = PlayerFactory() ? PlayerFactory()() : MakeGamePlayer();
    if (!mplayer)
        mplayer = std::make_unique<TSilentPlayer>();
    AttachNotify();
    mplayer->SetGain(MusicGains[Volume]);
    FormCreate();
}

void Timgfrm::PrepareMusic()
{
    if (!MusicPrepared) {
        MusicPrepared = true;
        mplayer->Prepare();
    }
}

void Timgfrm::SetMusicVolume(int step)
{
    Volume = std::clamp(step, 0, MusicVolumeSteps - 1);
    mplayer->SetGain(MusicGains[Volume]);
}

// Closing the player ends the music with the store.
Timgfrm::~Timgfrm()
{
    tm->stop();
    mplayer->SetCompletionHandler({});
    mplayer->Close();
}

void Timgfrm::SetPlayerFactory(MusicPlayerFactory factory) { PlayerFactory() = std::move(factory); }

void Timgfrm::FormCreate()
{
    BgmEnabled = true;
    LoopMusic = false;
    MusicFile.clear();
}

void Timgfrm::AttachNotify()
{
    mplayer->SetCompletionHandler([this](TPlayCompletion completion) { mplayerNotify(completion); });
}

void Timgfrm::PlayMusic(const QString& fileName, bool loop)
{
    MusicFile = fileName;
    LoopMusic = loop;
    tm->stop();
    if (!BgmEnabled || fileName.isEmpty())
        return;
    StopMusic();
    // No device, no soundfont, no file or an outsize one: the game goes on
    // in silence.
    const QString path = ApplicationFolder() + fileName;
    if (QFileInfo(path).size() > MaxMusicFileBytes || !mplayer->Open(path))
        return;
    if (!mplayer->Play())
        mplayer->Close();
}

void Timgfrm::StopMusic()
{
    tm->stop();
    // The stopped play must not set off the loop.
    mplayer->SetCompletionHandler({});
    if (mplayer->IsPlaying())
        mplayer->Stop();
    mplayer->Close();
    AttachNotify();
}

void Timgfrm::ApplyBgmSetting()
{
    const bool playing = mplayer->IsPlaying();
    if (BgmEnabled && !playing)
        PlayMusic(MusicFile, LoopMusic);
    // Between the end of the piece and its restart nothing plays, yet the
    // pending restart must be cancelled too.
    else if (!BgmEnabled && (playing || tm->isActive()))
        StopMusic();
}

void Timgfrm::mplayerNotify(TPlayCompletion completion)
{
    if (LoopMusic && completion == TPlayCompletion::Finished)
        tm->start();
}

void Timgfrm::tmTimer()
{
    tm->stop();
    if (!mplayer->IsPlaying())
        mplayer->Play();
}

const Ui::Timgfrm& Timgfrm::Pictures() const
{
    if (!PictureForm) {
        PictureForm = std::make_unique<Ui::Timgfrm>();
        PictureForm->setupUi(const_cast<Timgfrm*>(this));
    }
    return *PictureForm;
}

QPixmap Timgfrm::CardPicture(int kind, const QString& language) const
{
    const Ui::Timgfrm& p = Pictures();
    const QLabel* const cards[] = {p.card1,         p.card2,       p.card3,     p.card4,        p.card5,
                                   p.card6,         p.card7,       p.card8,     p.card9,        p.cardtenmei,
                                   p.cardchokumei,  p.cardtoubatu, p.cardgyakuzoku, p.cardhukuhei, p.cardkakei,
                                   p.cardikkiuchi,  p.cardtensi};
    if (kind < 1 || kind > 17)
        return {};
    const QLabel* card = cards[kind - 1];
    if (!language.isEmpty()) {
        const QString face = QStringLiteral(":/pictures/%1/%2.bmp").arg(language, card->objectName());
        if (QFile::exists(face))
            return QPixmap(face);
    }
    return card->pixmap();
}

QPixmap Timgfrm::Chara1Picture() const { return Pictures().chara1->pixmap(); }
QPixmap Timgfrm::Chara2Picture() const { return Pictures().chara2->pixmap(); }
QPixmap Timgfrm::BlackPicture() const { return Pictures().imgblack->pixmap(); }
