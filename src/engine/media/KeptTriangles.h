#pragma once
// The triangles a drawer added for one input, kept so that while the input
// stays the same they are appended as they are instead of built again. A drawer
// keeps them on the second frame running with the same input (a copy costs
// about what a build does, so a one-off frame is not copied) and adds them from
// the third frame on, until the input changes.

#include <cstdint>
#include <vector>

#include "engine/media/DrawList.h"

namespace engine {

class KeptTriangles {
  public:
    bool Kept() const { return kept_; }
    // Appends the kept triangles to the list's current batch.
    void AddTo(DrawList& list) const { list.AddMesh(vertices_, indices_); }
    // Keeps what the list gained since it held firstVertex vertices and firstIndex indices.
    void Keep(const DrawList& list, size_t firstVertex, size_t firstIndex);
    void Forget() { kept_ = false; }

  private:
    bool kept_ = false;
    std::vector<Vertex> vertices_;   // as drawn
    std::vector<uint32_t> indices_;  // counted from the first kept vertex
};

}  // namespace engine
