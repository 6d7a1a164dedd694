#pragma once
// Components whose scene values are read from the authored placement by the
// capture tool (see CaptureSceneFile) instead of being typed into the scene.

#include <string>
#include <vector>

namespace engine {

class ICapturable {
  public:
    virtual ~ICapturable() = default;
    // Reads the object's current placement into the captured fields.
    virtual void Capture() = 0;
    // Names of the registered fields that Capture fills; the tool writes exactly these.
    virtual std::vector<std::string> CapturedFields() const = 0;
};

}  // namespace engine
