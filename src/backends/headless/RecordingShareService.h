#pragma once

#include <vector>

#include "platform/ShareService.h"

namespace backends {

// Keeps every share request, in order, for tests to inspect.
class RecordingShareService : public platform::ShareService {
  public:
    void Share(const platform::ShareRequest& request) override { requests.push_back(request); }

    std::vector<platform::ShareRequest> requests;
};

}  // namespace backends
