#pragma once
// The share sheet in the browser. A screenshot goes to Web Share as a PNG file
// where the browser can share files, and otherwise downloads; a text goes to
// Web Share, or to the clipboard. A short toast says where a share went when
// no sheet was shown. A share the player cancels is no failure.

#include "platform/ShareService.h"

namespace backends::web {

class WebShareService : public platform::ShareService {
  public:
    void Share(const platform::ShareRequest& request) override;
};

}  // namespace backends::web
