#pragma once

#include "presentation/effectbox.h"

#include <QPointer>

// One accepted effect from BeginEffect to EndEffect. Should a handler throw
// out of the effect, the box is still left free for the next one.
class TEffectBox::TEffectScope {
public:
    TEffectScope(TEffectBox& box, TEffect effect) : Box(&box), Effect(effect)
    {
        IsAccepted = box.BeginEffect(QRect(0, 0, box.width(), box.height()), effect);
    }
    ~TEffectScope()
    {
        if (IsAccepted && !Ended && Box)
            Box->AbandonEffect();
    }
    TEffectScope(const TEffectScope&) = delete;
    TEffectScope& operator=(const TEffectScope&) = delete;

    bool Accepted() const { return IsAccepted; }
    void End()
    {
        Ended = true;
        if (Box)
            Box->EndEffect(Effect);
    }

private:
    QPointer<TEffectBox> Box;
    TEffect Effect;
    bool IsAccepted = false;
    bool Ended = false;
};
