#pragma once

#include <QPixmap>

class TEffectBox;

// Brings the title picture in with one of four effects, drawn at random.
void PlayTitleEffect(TEffectBox& box, const QPixmap& title);
