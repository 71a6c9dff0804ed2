#include "presentation/titleeffect.h"

#include "platform/random.h"
#include "presentation/effectbox.h"

void PlayTitleEffect(TEffectBox&, const QPixmap&)
{
    Random(4); // placeholder: the effect is chosen but not yet drawn
}
