#pragma once

#include "presentation/musicplayer.h"
#include "ui_imgfrm.h"

#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

// The hidden store of the battle window's pictures and the player of the
// background music. Created once at start-up and never shown; its pictures
// are built from the form when they are first asked for.
class Timgfrm : public QWidget {
    Q_OBJECT
public:
    explicit Timgfrm(QWidget* parent = nullptr);
    ~Timgfrm() override;

    void PlayMusic(const QString& fileName, bool loop);
    void StopMusic();
    void ApplyBgmSetting();
    // Gets the player ready in the background, once a campaign is near:
    // the synthesiser costs time and memory that the title does not need.
    // Without it the first PlayMusic prepares the player itself.
    void PrepareMusic();

    // Music loudness in steps, 0 the quietest; the default is the game's
    // original loudness. Out-of-range steps are clamped. Takes effect at
    // once and for every later play.
    static constexpr int MusicVolumeSteps = 5;
    static constexpr int DefaultMusicVolume = 3;
    void SetMusicVolume(int step);
    int MusicVolume() const { return Volume; }

    // Copies of the stored pictures: card kinds 1..17 (a null picture for
    // any other kind), the two portraits and the black picture. A special
    // card shows its name in the language of the code given where the
    // store has that language's face of it.
    QPixmap CardPicture(int kind, const QString& language = {}) const;
    QPixmap Chara1Picture() const;
    QPixmap Chara2Picture() const;
    QPixmap BlackPicture() const;

    // Players of stores created from now on come from this factory; an
    // empty one restores the game's own player.
    static void SetPlayerFactory(MusicPlayerFactory factory);

    // Background music wanted: the check mark of the main window's BGM item.
    bool BgmEnabled = true;

    // The remembered music: restarts at its end when LoopMusic is set.
    bool LoopMusic = false;
    QString MusicFile;

    QTimer* tm = nullptr;

    void mplayerNotify(TPlayCompletion completion);
    void tmTimer();

private:
    void FormCreate();
    void AttachNotify();
    const Ui::Timgfrm& Pictures() const;

    std::unique_ptr<TMusicPlayer> mplayer;
    mutable std::unique_ptr<Ui::Timgfrm> PictureForm;
    int Volume = DefaultMusicVolume;
    bool MusicPrepared = false;
};
