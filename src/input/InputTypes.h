#pragma once

// Registers the finger-input components for scene data.
void RegisterInputTypes();
