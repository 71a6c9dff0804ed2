#include "presentation/imgfrm.h"

#include "campaign/gamestate.h"
#include "platform/appfolder.h"
#include "presentation/silentplayer.h"

#ifdef KORVANTIS_HAVE_FLUIDSYNTH
#include "presentation/fluidsynthplayer.h"
#endif

namespace {
MusicPlayerFactory& PlayerFactory()
{
    static MusicPlayerFactory factory;
    return factory;
}

std::unique_ptr<TMusicPlayer> MakeGamePlayer()
{
#ifdef KORVANTIS_HAVE_FLUIDSYNTH
    return std::make_unique<TFluidSynthPlayer>();
#else
    return std::make_unique<TSilentPlayer>();
#endif
}
}

Timgfrm::Timgfrm(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("imgfrm"));
    tm = new QTimer(this);
    tm->setObjectName(QStringLiteral("tm"));
    tm->setInterval(50);
    connect(tm, &QTimer::timeout, this, &Timgfrm::tmTimer);
    mplayer = PlayerFactory() ? PlayerFactory()() : MakeGamePlayer();
    if (!mplayer)
        mplayer = std::make_unique<TSilentPlayer>();
    AttachNotify();
    FormCreate();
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
    // No device, no soundfont or no file: the game goes on in silence.
    if (!mplayer->Open(ApplicationFolder() + fileName))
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

void Timgfrm::SetMusicVolume(int step) { MusicVolume = step; }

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

QPixmap Timgfrm::CardPicture(int kind) const
{
    const QLabel* const cards[] = {card1,       card2,        card3,       card4,         card5,       card6,
                                   card7,       card8,        card9,       cardtenmei,    cardchokumei, cardtoubatu,
                                   cardgyakuzoku, cardhukuhei, cardkakei,  cardikkiuchi, cardtensi};
    if (kind < 1 || kind > 17)
        return {};
    return cards[kind - 1]->pixmap();
}

QPixmap Timgfrm::Chara1Picture() const { return chara1->pixmap(); }
QPixmap Timgfrm::Chara2Picture() const { return chara2->pixmap(); }
QPixmap Timgfrm::BlackPicture() const { return imgblack->pixmap(); }
