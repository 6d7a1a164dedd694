#pragma once

// Registers the sharing, link and connectivity components with the type
// registry (VibrateUtils is static-only and has nothing to register).
void RegisterServicesTypes();
