#include "world/GroupVariant.h"

#include "engine/Engine.h"

void GroupVariant::OnEnable() {
    if (Offsets.empty()) return;
    // The game's own seeded stream: a replay with the same seed meets the same layouts.
    int pick = engine().random().RangeInt(0, static_cast<int>(Offsets.size()));
    engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({Offsets[static_cast<size_t>(pick)], p.y, p.z});
}
