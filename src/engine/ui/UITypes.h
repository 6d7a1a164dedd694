#pragma once
// Registers the UI component types (and the camera) with the type registry,
// so scene files can name them. Safe to call more than once.

namespace engine {

void RegisterUITypes();

}  // namespace engine
