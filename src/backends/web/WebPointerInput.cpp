/*
 * Collects the canvas's pointer events between two calls of Take. The script handlers convert each
 * position to canvas pixels and call the exported ff_web_pointer, which appends to pending_ of the
 * instance in gInput. The script's held map decides which pointers count: an id enters on
 * pointerdown, and the first of lift, cancel or lost capture takes it out, so the later ones send
 * nothing.
 */
#include "backends/web/WebPointerInput.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

using engine::PointerEventType;
// The page sends the type as its index.
static_assert(int(PointerEventType::Down) == 0 && int(PointerEventType::Move) == 1 &&
              int(PointerEventType::Up) == 2 && int(PointerEventType::Cancel) == 3);

backends::web::WebPointerInput* gInput = nullptr;

// clang-format off
EM_JS(void, ff_input_install, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    /* Held pointers by id, with the canvas position each was last seen at. */
    var held = new Map();
    var send = function(type, e) {
        var box = canvas.getBoundingClientRect();
        // Scales CSS pixels to canvas pixels: a canvas 1080 wide shown in a box 360 wide gives sx
        // = 3, so a press 100 from the left edge becomes x = 300. A box without size would divide
        // by zero, so its scale is 1.
        var sx = box.width > 0 ? canvas.width / box.width : 1;
        var sy = box.height > 0 ? canvas.height / box.height : 1;
        var x = (e.clientX - box.left) * sx, y = (e.clientY - box.top) * sy;
        // On a lift or cancel the id has already left the map; without the check it would be put
        // back and stay held.
        if (held.has(e.pointerId)) held.set(e.pointerId, {x: x, y: y});
        _ff_web_pointer(type, e.pointerId, x, y);
    };
    var handlers = {
        pointerdown: function(e) {
            if (e.pointerType === 'mouse' && e.button !== 0) return;
            // Capture throws if the pointer is no longer active; the press is then still reported,
            // just uncaptured.
            try {
                canvas.setPointerCapture(e.pointerId);
            } catch (ignored) {
            }
            // Entered before send, which stores positions only for ids already in the map and so
            // replaces the null that cancelAll could not read.
            held.set(e.pointerId, null);
            send(0, e);
            e.preventDefault();
        },
        pointermove: function(e) {
            if (!held.has(e.pointerId)) return;
            send(1, e);
            e.preventDefault();
        },
        pointerup: function(e) {
            if (!held.delete(e.pointerId)) return;
            send(2, e);
            e.preventDefault();
        },
        pointercancel: function(e) {
            if (held.delete(e.pointerId)) send(3, e);
        },
        /* Capture lost without a lift first (the canvas went away, another capture). */
        lostpointercapture: function(e) {
            // The browser also fires this after an ordinary lift or cancel; the id is gone by
            // then, so no second end is sent.
            if (held.delete(e.pointerId)) send(3, e);
        }
    };
    var stop = function(e) {
        if (e.cancelable) e.preventDefault();
    };
    /* Long-press menus, double-tap zoom, pinch (Safari gesture events),
       scrolling and pull-to-refresh, text selection and drag. */
    var guards = ['contextmenu', 'dblclick', 'gesturestart', 'gesturechange', 'touchmove',
                  'selectstart', 'dragstart'];
    Object.keys(handlers).forEach(function(type) {
        canvas.addEventListener(type, handlers[type], {passive: false});
    });
    guards.forEach(function(type) {
        // Browsers may treat touchmove listeners on the document as passive, where preventDefault
        // has no effect, so passive is switched off explicitly.
        document.addEventListener(type, stop, {passive: false});
    });
    Module.ffInput = {
        /* Every held pointer ends as a cancel: a page that is hidden may never hear its lift. */
        cancelAll: function() {
            held.forEach(function(at, id) {
                _ff_web_pointer(3, id, at.x, at.y);
            });
            // A lift that still arrives later finds no entry and is ignored.
            held.clear();
        },
        remove: function() {
            Object.keys(handlers).forEach(function(type) {
                canvas.removeEventListener(type, handlers[type], {passive: false});
            });
            guards.forEach(function(type) {
                document.removeEventListener(type, stop, {passive: false});
            });
        }
    };
});

EM_JS(void, ff_input_cancel_all, (), {
    if (Module.ffInput) Module.ffInput.cancelAll();
});

EM_JS(void, ff_input_remove, (), {
    if (Module.ffInput) Module.ffInput.remove();
    delete Module.ffInput;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ff_web_pointer(int type, int id, double x, double y) {
    if (!gInput || type < 0 || type > 3) return;
    gInput->Add(
        {static_cast<PointerEventType>(type), id, static_cast<float>(x), static_cast<float>(y)});
}

namespace backends::web {

WebPointerInput::WebPointerInput(const std::string& selector) {
    pending_.reserve(64);
    taken_.reserve(64);
    gInput = this;
    ff_input_install(selector.c_str());
}

WebPointerInput::~WebPointerInput() {
    ff_input_remove();
    if (gInput == this) gInput = nullptr;
}

void WebPointerInput::CancelAll() {
    ff_input_cancel_all();
}

const std::vector<engine::PointerEvent>& WebPointerInput::Take() {
    // The batch handed out last time becomes the new pending_ and is cleared, so the two buffers
    // take turns and keep their capacity.
    taken_.swap(pending_);
    pending_.clear();
    return taken_;
}

}  // namespace backends::web
