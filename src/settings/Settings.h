#pragma once
// The settings menu: its button unfolds the items with their curve animations
// and folds them back on the next click. Disabling the component folds the
// menu at once and shrinks the hidden items (the first entry excepted).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/routines/Routine.h"
#include "settings/SettingsItem.h"

class Settings : public engine::Component {
    FF_COMPONENT(Settings)
  public:
    // The first entry is the menu's own; Reset never touches it.
    std::vector<SettingsItem> Items;

    // The settings button: folds an unfolded menu, unfolds a folded one.
    void OnClick();
    // Plays every item's curve forward, unless already unfolded.
    void Open();
    // Plays every item's curve back, unless already folded.
    void Close();

    // Whether the menu is unfolded.
    bool IsOpen() const { return _isOpen; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<Settings>& t);

  private:
    // Folded at once, without animation: hidden items from the second on get zero scale.
    void Reset();
    // After time seconds switches the items' animation components on (playing
    // their default clip) or off (stopping them). Nothing starts it at present.
    engine::Routine EnableAnimator(bool isEnable, float time);

    bool _isOpen = false;
};
