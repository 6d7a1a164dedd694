#pragma once
// `fingerfall check SCENE` and `fingerfall capture SCENE`.

#include <iosfwd>
#include <string>

// Prints every problem of the scene file (loader errors, then what keeps the game
// from running it, with the game's settings and font from assetFolder); exit code 0
// when there is none.
int CheckSceneCommand(const std::string& path, const std::string& assetFolder, std::ostream& out,
                      std::ostream& err);
// Writes the start placements of every Reset component into the scene file.
int CaptureSceneCommand(const std::string& path, std::ostream& out, std::ostream& err);
