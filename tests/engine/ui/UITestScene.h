/*
 * Builds a live engine with a small widget tree and gives UI tests a way to feed in touches and
 * read back which widget got them. Send and Tap pass events straight to the UI system; a
 * PointerRecorder on the input area and another on the button then add lines to the shared log,
 * and the button's click listener raises clicks. The recorders and the listener point into the
 * scene object, so it has to stay where it was constructed for as long as it is used.
 */
#pragma once
// A small game-like UI built in code: a canvas, a full-screen input area, a
// button on top of it with a label, and a title text. Handlers record what
// reaches them.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Writes "down Name", "up Name", "click Name" into a shared list.
class PointerRecorder : public Component {
    FF_COMPONENT(PointerRecorder)
  public:
    // Not owned. Record sets it right after adding the component; Write uses it unchecked, so an
    // event before that would dereference null.
    std::vector<std::string>* log = nullptr;
    static void Reflect(TypeBuilder<PointerRecorder>&) {}
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }

  private:
    void Write(const char* what) { log->push_back(std::string(what) + " " + gameObject().name); }
};

struct UITestScene {
    // Screen-pixel rectangles of the widgets on a 1080 x 1920 screen.
    static constexpr Rect kButtonPixels{340, 1620, 400, 200};
    // Follows from the title's layout: 1080 / 2 - 800 / 2 = 140 from the left, and 50 down from
    // the top edge.
    static constexpr Rect kTitlePixels{140, 50, 800, 200};
    static constexpr Color kButtonColor{1, 0, 0, 1};

    static EngineConfig Config(int width, int height) {
        EngineConfig config{width, height};
        config.assetFolder = FF_SOURCE_DIR "/assets";  // the UI font
        return config;
    }

    explicit UITestScene(int width = 1080, int height = 1920) : engine(Config(width, height)) {
        // The member named engine does not get in the way here: before :: the lookup considers
        // namespaces and types, not variables.
        engine::RegisterEngineTypes();
        Scene& scene = engine.scene();
        canvasObject = scene.CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();

        // Anchors at opposite corners with zero size and offset stretch it over the whole canvas.
        inputArea = Widget("InputArea", canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        inputArea->AddComponent<Image>()->color = Color::Clear();
        Record(inputArea);

        // Centred on the bottom edge: x starts at 540 - 200 = 340, and the top is 100 + 200 above
        // the bottom, so 1920 - 300 = 1620 counted down from the top, as in kButtonPixels.
        button = Widget("Button", canvasObject, {0.5f, 0}, {0.5f, 0}, {400, 200}, {0, 100});
        button->GetComponent<RectTransform>()->pivot = {0.5f, 0};
        buttonImage = button->AddComponent<Image>();
        buttonImage->color = kButtonColor;
        buttonComponent = button->AddComponent<Button>();
        buttonComponent->onClick.AddListener([this] { ++clicks; });
        Record(button);

        label = scene.CreateGameObject("Label", &button->transform());  // fills the button
        labelText = label->AddComponent<Text>();
        labelText->text = "Go";
        labelText->fontSize = 80;
        labelText->alignment = TextAnchor::MiddleCenter;

        title = Widget("Title", canvasObject, {0.5f, 1}, {0.5f, 1}, {800, 200}, {0, -50});
        title->GetComponent<RectTransform>()->pivot = {0.5f, 1};
        titleText = title->AddComponent<Text>();
        titleText->text = "Fingerfall";
        titleText->fontSize = 100;
        titleText->alignment = TextAnchor::UpperCenter;
        // Keeps the title out of pointer hit tests, so a touch on it goes to what lies below.
        titleText->raycastTarget = false;
    }

    GameObject* Widget(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 size, Vec2 position) {
        GameObject* go = engine.scene().CreateGameObject(name, &parent->transform());
        go->AddComponent<RectTransform>()->SetLayout(anchorMin, anchorMax, size, position);
        return go;
    }

    PointerRecorder* Record(GameObject* go) {
        auto* r = go->AddComponent<PointerRecorder>();
        r->log = &log;
        return r;
    }

    void Send(PointerEventType type, float x, float y, int id = 0) {
        engine.ui().ProcessPointerEvents({PointerEvent{type, id, x, y}});
    }
    void Tap(float x, float y, int id = 0) {
        Send(PointerEventType::Down, x, y, id);
        Send(PointerEventType::Up, x, y, id);
    }

    Engine engine;
    std::vector<std::string> log;
    int clicks = 0;
    GameObject* canvasObject;
    Canvas* canvas;
    GameObject* inputArea;
    GameObject* button;
    Image* buttonImage;
    Button* buttonComponent;
    GameObject* label;
    Text* labelText;
    GameObject* title;
    Text* titleText;
};

}  // namespace engine
