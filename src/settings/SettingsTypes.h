#pragma once
// Registers the preferences-and-settings component types with the engine's
// type registry, so scene files can name them. Call once before loading a scene.

void RegisterSettingsTypes();
