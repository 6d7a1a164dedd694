/*
 * Passes the component types of this group to the shared registry. SettingsItem is absent because
 * it is a plain record held by Settings, not a component.
 */
#include "settings/SettingsTypes.h"

#include "settings/PlayerPrefManager.h"
#include "settings/SettingMenuController.h"
#include "settings/Settings.h"
#include "settings/Sound.h"
#include "settings/SoundButton.h"
#include "settings/VibrateButtonBehaviour.h"

void RegisterSettingsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<PlayerPrefManager>();
    registry.Register<Sound>();
    registry.Register<SoundButton>();
    registry.Register<VibrateButtonBehaviour>();
    registry.Register<Settings>();
    registry.Register<SettingMenuController>();
}
