/*
 * Shows a short text in the page's #toast element, made on first use, through a function kept on
 * Module that page scripts and C++ share.
 */
#include "backends/web/PageToast.h"

#include <emscripten/emscripten.h>

EM_JS(void, ff_toast_install, (), {
    if (Module.ffToast) return;
    Module.ffToast = function(text) {
        var toast = document.getElementById('toast');
        if (!toast) {
            toast = document.createElement('div');
            toast.id = 'toast';
            toast.setAttribute('role', 'status');
            document.body.appendChild(toast);
        }
        toast.textContent = text;
        toast.classList.add('shown');
        // Each new text restarts the two seconds; the timer of the one before would otherwise hide
        // it early.
        clearTimeout(Module.ffToastTimer);
        Module.ffToastTimer = setTimeout(
            function() { toast.classList.remove('shown'); }, 2000);
    };
});

EM_JS(void, ff_toast_show, (const char* text), { Module.ffToast(UTF8ToString(text)); });

namespace backends::web {

void InstallPageToast() {
    ff_toast_install();
}

void ShowPageToast(const std::string& text) {
    ff_toast_install();
    ff_toast_show(text.c_str());
}

}  // namespace backends::web
