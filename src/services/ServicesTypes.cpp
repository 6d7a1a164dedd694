/*
 * Hands each component type of this group to the one shared registry. A new component needs both
 * its include and its own Register line here.
 */
#include "services/ServicesTypes.h"

#include "engine/core/Reflection.h"
#include "services/ConnectionUtils.h"
#include "services/FacebookPage.h"
#include "services/NativeShare.h"
#include "services/PrivacyPolicy.h"
#include "services/Rate.h"
#include "services/Share.h"

void RegisterServicesTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<NativeShare>();
    registry.Register<Share>();
    registry.Register<Rate>();
    registry.Register<FacebookPage>();
    registry.Register<PrivacyPolicy>();
    registry.Register<ConnectionUtils>();
}
