#pragma once

// Registers the run-logic components for scene data.
void RegisterRunTypes();
