#include "app/SceneCommands.h"

#include <ostream>

#include "app/GameAudio.h"
#include "app/GameSession.h"
#include "app/GameTypes.h"
#include "engine/Engine.h"
#include "engine/media/AudioSystem.h"
#include "engine/scene/SceneTools.h"

namespace {

// The game's clips, so scenes can name them.
engine::AudioClipLookup GameClips(engine::Engine& holder) {
    AddGameAudioClips(holder.audio());
    return [&holder](std::string_view name) { return holder.audio().FindClip(name); };
}

}  // namespace

int CheckSceneCommand(const std::string& path, const std::string& assetFolder, std::ostream& out,
                      std::ostream& err) {
    // Starting a game session is the check: the loader validates the whole file before
    // it builds anything, and the game then says what keeps it from running the scene.
    SessionOptions options;
    options.scenePath = path;
    options.assetFolder = assetFolder;
    std::vector<std::string> problems = StartGameSession(options).errors;
    for (const std::string& p : problems) err << p << '\n';
    if (!problems.empty()) {
        err << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
            << path << '\n';
        return 1;
    }
    out << path << ": ok\n";
    return 0;
}

int CaptureSceneCommand(const std::string& path, std::ostream& out, std::ostream& err) {
    RegisterAllTypes();
    engine::Engine holder;
    std::string error;
    if (!engine::CaptureSceneFile(path, error, GameClips(holder))) {
        err << error << '\n';
        return 1;
    }
    out << path << ": start placements captured\n";
    return 0;
}
