/*
 * Shows or hides the panel and asks its animator for the matching state. The two references are
 * checked separately, so an unset one skips only its own step and the other still runs.
 */
#include "settings/SettingMenuController.h"

void SettingMenuController::OpenSettingsPanel() {
    if (settingPanel) settingPanel->SetActive(true);
    if (settingPanelAnim) settingPanelAnim->Play("SlideIn");
}

void SettingMenuController::CloseSettingsPanel() {
    if (settingPanelAnim) settingPanelAnim->Play("SlideOut");
    if (settingPanel) settingPanel->SetActive(false);
}

// Exposes the two private references by name, along with the methods.
void SettingMenuController::Reflect(engine::TypeBuilder<SettingMenuController>& t) {
    t.Field("settingPanel", &SettingMenuController::settingPanel)
        .Field("settingPanelAnim", &SettingMenuController::settingPanelAnim)
        .Method("OpenSettingsPanel", &SettingMenuController::OpenSettingsPanel)
        .Method("CloseSettingsPanel", &SettingMenuController::CloseSettingsPanel);
}
