#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// Placeholder until the picture and music store is built: no pictures, no music.
class Timgfrm : public QWidget {
    Q_OBJECT
public:
    explicit Timgfrm(QWidget* parent = nullptr);

    void PlayMusic(const QString& fileName, bool loop);
    void StopMusic();
    void ApplyBgmSetting();

    // Copies of the stored pictures: card kinds 1..17 (a null picture for
    // any other kind), the two portraits and the black picture.
    QPixmap CardPicture(int kind) const;
    QPixmap Chara1Picture() const;
    QPixmap Chara2Picture() const;
    QPixmap BlackPicture() const;
};
