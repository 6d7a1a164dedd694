#pragma once
// One entry of the settings menu: the curve animator that unfolds it and,
// optionally, an animation component of the item.

#include "components/AnimationCurveBehaviour.h"
#include "engine/core/Codecs.h"
#include "engine/media/AnimationClip.h"

struct SettingsItem {
    // Shrunk to zero size when the menu is reset (the menu's first entry excepted).
    bool IsHiden = true;
    engine::Ref<::AnimationCurveBehaviour> AnimationCurveBehaviour;  // required
    engine::Ref<engine::Animation> Animator;                         // optional

    static void Reflect(engine::RecordBuilder<SettingsItem>& r) {
        r.Field("IsHiden", &SettingsItem::IsHiden)
            .Field("AnimationCurveBehaviour", &SettingsItem::AnimationCurveBehaviour)
            .Field("Animator", &SettingsItem::Animator);
    }
};
