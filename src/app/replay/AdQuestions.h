#pragma once
// How recorded advertising answers and results are written.

#include <optional>
#include <string>

#include "platform/AdvertisingService.h"

// 0: no content, 1: content that cannot be shown, 2: showable content.
inline int ContentAnswer(const std::optional<platform::PlacementContent>& content) {
    return !content ? 0 : content->showable ? 2 : 1;
}

inline platform::ShowResult ShowResultNamed(const std::string& name) {
    return name == "finished"  ? platform::ShowResult::Finished
           : name == "skipped" ? platform::ShowResult::Skipped
                               : platform::ShowResult::Failed;
}
