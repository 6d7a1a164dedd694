/*
 * Sends a share request down one of two script paths: a PNG read from Emscripten's virtual file
 * system, or plain text. Both try navigator.share first and give ffShareFailed a fallback,
 * download or copy, which it runs on any rejection except AbortError. Share runs the two install
 * steps before either path, since the script functions reach their helpers through Module.
 */
#include "backends/web/WebShareService.h"

#include <emscripten/emscripten.h>

#include <string>

#include "backends/web/PageToast.h"
#include "engine/core/Log.h"

EM_JS(void, ff_share_install, (), {
    // A cancelled sheet rejects with AbortError: the player chose, nothing failed.
    Module.ffShareFailed = function(e, fallback) {
        if (e && e.name == 'AbortError') return;
        console.warn('Share: ' + e);
        fallback();
    };
});

EM_JS(int, ff_share_file, (const char* path, const char* name, const char* title, const char* text),
      {
          var data;
          try {
              // readFile throws when the file cannot be read; the 0 returned then makes Share
              // write its log line.
              data = FS.readFile(UTF8ToString(path));
          } catch (e) {
              return 0;
          }
          var fileName = UTF8ToString(name);
          var file = new File([data], fileName, {
              type:
                  'image/png'
          });
          function download() {
              var link = document.createElement('a');
              link.href = URL.createObjectURL(file);
              link.download = fileName;
              document.body.appendChild(link);
              link.click();
              link.remove();
              // The browser may still be reading the object URL after click returns, so it is
              // released only 10 seconds later.
              setTimeout(
                  function() { URL.revokeObjectURL(link.href); }, 10000);
              Module.ffToast('Screenshot saved to your downloads');
          }
          var share = {files : [file], title : UTF8ToString(title), text : UTF8ToString(text)};
          if (navigator.share && navigator.canShare && navigator.canShare({files : [file]})) {
              // The sheet finishes later, so the 1 returned below says only that the file was
              // read, not that it was shared.
              navigator.share(share).catch(function(e) { Module.ffShareFailed(e, download); });
          } else {
              download();
          }
          return 1;
      });

EM_JS(void, ff_share_text, (const char* title, const char* text), {
    var body = UTF8ToString(text);
    function copy() {
        // Browsers offer navigator.clipboard only in secure contexts, so it can be absent.
        if (!navigator.clipboard) {
            Module.ffToast('Sharing is not available in this browser');
            return;
        }
        navigator.clipboard.writeText(body).then(
            function() { Module.ffToast('Copied to the clipboard'); },
            function() { Module.ffToast('Sharing is not available in this browser'); });
    }
    if (navigator.share) {
        navigator.share({title : UTF8ToString(title), text : body}).catch(function(e) {
            Module.ffShareFailed(e, copy);
        });
    } else {
        copy();
    }
});

namespace backends::web {

void WebShareService::Share(const platform::ShareRequest& request) {
    InstallPageToast();
    ff_share_install();
    const std::string scheme = "file://";
    if (request.type == "image/png" && request.stream.rfind(scheme, 0) == 0) {
        const std::string path = request.stream.substr(scheme.size());
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (!ff_share_file(path.c_str(), name.c_str(), request.subject.c_str(),
                           request.text.c_str()))
            engine::Log::Write("Share: no screenshot at " + path);
        return;
    }
    ff_share_text(request.subject.c_str(), request.text.c_str());
}

}  // namespace backends::web
