/*
 * Sets the box's wait time first, then hands the title to a single effect chosen by one draw.
 */
#include "presentation/titleeffect.h"

#include "platform/random.h"
#include "presentation/effectbox.h"

void PlayTitleEffect(TEffectBox& box, const QPixmap& title)
{
    box.SetWaitTime(40);
    switch (Random(4)) {
    case 0:
        box.FadeIn(title, false);
        break;
    case 1:
        box.WhiteFadeIn(title, false);
        break;
    case 2:
        box.CenterWipe(title, emShow, eaHorizontal, Qt::black, 10);
        break;
    // Catches 3 and any other value, so no draw leaves the title without an effect.
    default:
        box.Zoom(title, emShow, Qt::black, 5);
        break;
    }
}
