#pragma once
// Shows and hides the whole settings panel with the animator states "SlideIn"
// and "SlideOut".

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/media/AnimationClip.h"

class SettingMenuController : public engine::Component {
    FF_COMPONENT(SettingMenuController)
  public:
    // Activates the panel, then plays "SlideIn".
    void OpenSettingsPanel();
    // Plays "SlideOut", then deactivates the panel in the same call.
    void CloseSettingsPanel();

    static void Reflect(engine::TypeBuilder<SettingMenuController>& t);

  private:
    engine::Ref<engine::GameObject> settingPanel;    // required
    engine::Ref<engine::Animator> settingPanelAnim;  // required
};
