#include "app/GameTypes.h"

#include "ads/AdsTypes.h"
#include "components/ComponentTypes.h"
#include "engine/media/MediaTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UITypes.h"
#include "input/InputTypes.h"
#include "run/RunTypes.h"
#include "screens/ScreensTypes.h"
#include "services/ServicesTypes.h"
#include "settings/SettingsTypes.h"
#include "world/WorldTypes.h"

void RegisterAllTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterUITypes();
    engine::RegisterMediaTypes();
    RegisterComponentTypes();
    RegisterRunTypes();
    RegisterInputTypes();
    RegisterWorldTypes();
    RegisterScreensTypes();
    RegisterAdsTypes();
    RegisterSettingsTypes();
    RegisterServicesTypes();
}
