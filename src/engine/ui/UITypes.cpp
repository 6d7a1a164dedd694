/*
 * Hands six component classes to the shared type registry: five UI types and the camera. A new UI
 * component needs its own Register call here.
 */
#include "engine/ui/UITypes.h"

#include "engine/core/Reflection.h"
#include "engine/media/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUITypes() {
    TypeRegistry& types = TypeRegistry::Instance();
    types.Register<Canvas>();
    types.Register<RectTransform>();
    types.Register<Image>();
    types.Register<Text>();
    types.Register<Button>();
    types.Register<Camera>();
}

}  // namespace engine
