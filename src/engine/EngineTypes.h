#pragma once

namespace engine {

// Registers every component type of the engine, so scene files can name them.
void RegisterEngineTypes();

}  // namespace engine
