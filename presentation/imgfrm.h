#pragma once

#include "presentation/musicplayer.h"
#include "ui_imgfrm.h"

#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

// The hidden store of the battle window's pictures and the player of the
// background music. Created once at start-up and never shown.
class Timgfrm : public QWidget, public Ui::Timgfrm {
    Q_OBJECT
public:
    explicit Timgfrm(QWidget* parent = nullptr);
    ~Timgfrm() override;

    void PlayMusic(const QString& fileName, bool loop);
    void StopMusic();
    void ApplyBgmSetting();

    // Music volume in steps from quiet (0) to loud (MusicVolumeSteps - 1).
    static constexpr int MusicVolumeSteps = 5;
    static constexpr int DefaultMusicVolume = 2;
    void SetMusicVolume(int step);

    // Copies of the stored pictures: card kinds 1..17 (a null picture for
    // any other kind), the two portraits and the black picture.
    QPixmap CardPicture(int kind) const;
    QPixmap Chara1Picture() const;
    QPixmap Chara2Picture() const;
    QPixmap BlackPicture() const;

    // Players of stores created from now on come from this factory; an
    // empty one restores the game's own player.
    static void SetPlayerFactory(MusicPlayerFactory factory);

    // The remembered music: restarts at its end when LoopMusic is set.
    bool LoopMusic = false;
    QString MusicFile;

    QTimer* tm = nullptr;

    void mplayerNotify(TPlayCompletion completion);
    void tmTimer();

private:
    void FormCreate();
    void AttachNotify();

    std::unique_ptr<TMusicPlayer> mplayer;
    int MusicVolume = DefaultMusicVolume;
};
