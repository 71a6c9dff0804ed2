#include "presentation/imgfrm.h"

Timgfrm::Timgfrm(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("imgfrm")); }
void Timgfrm::PlayMusic(const QString&, bool) {}
void Timgfrm::StopMusic() {}
void Timgfrm::ApplyBgmSetting() {}
QPixmap Timgfrm::CardPicture(int) const { return {}; }
QPixmap Timgfrm::Chara1Picture() const { return {}; }
QPixmap Timgfrm::Chara2Picture() const { return {}; }
QPixmap Timgfrm::BlackPicture() const { return {}; }
