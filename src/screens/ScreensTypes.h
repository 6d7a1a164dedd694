#pragma once

// Registers the screen components for scene data.
void RegisterScreensTypes();
