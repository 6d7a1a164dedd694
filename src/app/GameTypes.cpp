/*
 * Hands the engine's own types and then the game's components to the single type registry, from
 * which scene loading gets them by name. It has to run before a scene is loaded, as
 * StartGameSession does with its first statement.
 */
#include "app/GameTypes.h"

#include "ads/AdManager.h"
#include "components/AdjustCameraRatio.h"
#include "components/AnimationCurveBehaviour.h"
#include "components/MobileUtilsScript.h"
#include "components/MouseDownBehaviour.h"
#include "components/ObjectPool.h"
#include "components/PooledObject.h"
#include "components/Reset.h"
#include "components/Scale.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "input/EventScript.h"
#include "input/FingerController.h"
#include "input/PlayerControl.h"
#include "run/GameController.h"
#include "run/RunDown.h"
#include "screens/SaveME.h"
#include "screens/UIManager.h"
#include "services/ConnectionUtils.h"
#include "services/FacebookPage.h"
#include "services/NativeShare.h"
#include "services/PrivacyPolicy.h"
#include "services/Rate.h"
#include "services/Share.h"
#include "settings/PlayerPrefManager.h"
#include "settings/SettingMenuController.h"
#include "settings/Settings.h"
#include "settings/Sound.h"
#include "settings/SoundButton.h"
#include "settings/VibrateButtonBehaviour.h"
#include "world/Enemy1.h"
#include "world/GroupVariant.h"
#include "world/StarScript.h"

// The one list of the game's component types.
void RegisterAllTypes() {
    engine::RegisterEngineTypes();
    // The list is made of template arguments, fixed at compile time, so each class needs its
    // header included above. A new component must be added here as well before a scene file can
    // name it; creating one directly in code, as with AddComponent, is a separate path.
    engine::TypeRegistry::Instance()
        .RegisterAll<Reset, AnimationCurveBehaviour, Scale, ObjectPool, PooledObject,
                     AdjustCameraRatio, MouseDownBehaviour, MobileUtilsScript, GameController,
                     RunDown, FingerController, PlayerControl, EventScript, Enemy1, GroupVariant,
                     StarScript, UIManager, SaveME, AdManager, PlayerPrefManager, Sound,
                     SoundButton, VibrateButtonBehaviour, Settings, SettingMenuController,
                     NativeShare, Share, Rate, FacebookPage, PrivacyPolicy, ConnectionUtils>();
}
