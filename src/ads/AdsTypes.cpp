/*
 * Enters AdManager in the engine's type registry when RegisterAdsTypes is called.
 */
#include "ads/AdsTypes.h"

#include "ads/AdManager.h"
#include "engine/core/Reflection.h"

void RegisterAdsTypes() {
    engine::TypeRegistry::Instance().Register<AdManager>();
}
