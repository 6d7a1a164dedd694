#pragma once
// Gives an obstacle group a different face each time it comes on: the object
// carrying it (a group's layout, under the group) takes one of its horizontal
// offsets at random whenever it is shown. The spawn schedule places the group;
// this moves what is inside it, so the same group opens a run differently.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class GroupVariant : public engine::Component {
    FF_COMPONENT(GroupVariant)
  public:
    // Scene-configured: local x positions to choose from, in world units.
    std::vector<float> Offsets;

    static void Reflect(engine::TypeBuilder<GroupVariant>& t) {
        t.Field("Offsets", &GroupVariant::Offsets);
    }

    void OnEnable() override;
};
