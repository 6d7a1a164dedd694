#pragma once
// Registers every game component type with the engine's type registry, so scene
// files can name them. Call once before loading a scene.

void RegisterComponentTypes();
