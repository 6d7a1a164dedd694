/*
 * Copies the tail of a draw list and rebases its indices to zero, so the copy no longer depends on
 * where it was built.
 */
#include "engine/media/KeptTriangles.h"

namespace engine {

void KeptTriangles::Keep(const DrawList& list, size_t firstVertex, size_t firstIndex) {
    vertices_.assign(list.vertices.begin() + std::ptrdiff_t(firstVertex), list.vertices.end());
    indices_.assign(list.indices.begin() + std::ptrdiff_t(firstIndex), list.indices.end());
    for (uint32_t& i : indices_) i -= static_cast<uint32_t>(firstVertex);
    kept_ = true;
}

}  // namespace engine
