#pragma once

// Registers the obstacle and pickup components for scene data.
void RegisterWorldTypes();
