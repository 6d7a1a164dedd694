/*
 * Update keeps a running average of the frame time, and OnGUI draws it as the text from Label.
 */
#include "components/MobileUtilsScript.h"

#include <cstdio>

#include "engine/Engine.h"

void MobileUtilsScript::Update() {
    // Closes a tenth of the gap each frame: at 0.020, one frame of 0.030 gives 0.021. Unscaled
    // time keeps the game's time scale out of the reading.
    deltaTime += (engine().time().unscaledDeltaTime - deltaTime) * 0.1f;
}

std::string MobileUtilsScript::Label() const {
    // "{0:0.0} ms ({1:0.} fps)"
    char text[64];
    float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", double(deltaTime * 1000.0f),
                  double(fps));
    return text;
}

void MobileUtilsScript::OnGUI(engine::Overlay& overlay) {
    int w = engine().screenWidth(), h = engine().screenHeight();
    // Two percent of the height in whole pixels: 1920 gives 38.
    int line = h * 2 / 100;
    engine::GUIStyle style;
    style.alignment = engine::TextAnchor::UpperRight;
    style.fontSize = float(FontSize * line);
    style.textColor = Color;
    overlay.Label({0, 0, float(w), float(line)}, Label(), style);
}
