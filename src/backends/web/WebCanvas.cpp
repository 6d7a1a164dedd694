#include "backends/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace backends::web {

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string* error) {
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector));
    // Sized first: the context then makes its drawing buffer once, at the size it keeps.
    canvas->Refit();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The game paints every pixel: an opaque buffer without depth, stencil or
    // multisampling is the cheapest to composite and fill.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The renderer needs no extension, and turning all of them on costs the first
    // frame some 15 ms of calls into the browser.
    attributes.enableExtensionsByDefault = EM_FALSE;
    canvas->context_ = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (canvas->context_ <= 0) {
        if (error) *error = "this browser cannot make a WebGL context";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(canvas->context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        if (error) *error = "the WebGL context cannot be made current";
        return nullptr;
    }
    emscripten_set_webglcontextlost_callback(selector.c_str(), canvas.get(), EM_TRUE, &OnLost);
    emscripten_set_webglcontextrestored_callback(selector.c_str(), canvas.get(), EM_TRUE,
                                                 &OnRestored);
    return canvas;
}

WebCanvas::~WebCanvas() {
    emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, EM_TRUE, nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Refit() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (width == width_ && height == height_) return false;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(selector_.c_str(), width_, height_);
    return true;
}

bool WebCanvas::TakeRestored() {
    bool restored = restored_;
    restored_ = false;
    return restored;
}

EM_BOOL WebCanvas::OnLost(int, const void*, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    canvas->lost_ = true;
    canvas->restored_ = false;
    engine::Log::Write("WebGL: context lost; waiting for the browser to restore it");
    // Handled: without preventDefault the browser never restores the context.
    return EM_TRUE;
}

EM_BOOL WebCanvas::OnRestored(int, const void*, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    canvas->lost_ = false;
    canvas->restored_ = true;
    engine::Log::Write("WebGL: context restored");
    return EM_TRUE;
}

}  // namespace backends::web
