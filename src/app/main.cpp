/*
 * Reads the command line, finds the asset folder and hands over to the chosen command, whose
 * return value becomes the exit code. Help is answered before the folder is looked for, so it
 * works without one. Bad arguments or a missing folder are reported on stderr and end with 2.
 * Without FF_HAVE_DESKTOP, replay is refused and play falls back to a headless run.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/SceneCommands.h"
#include "app/simulate/SimulateCommand.h"

#ifdef FF_HAVE_DESKTOP
#include "app/DesktopGame.h"
#include "app/DesktopReplay.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto command = ParseCommandLine(args, error);
    if (!command) {
        std::cerr << "fingerfall: " << error << "\n" << UsageText();
        return 2;
    }
    if (command->kind == Command::Kind::Help) {
        std::cout << UsageText();
        return 0;
    }
    // Filled before the asset folder is resolved, so that the usage text and option errors of
    // simulate do not depend on finding one. It stays empty for the other commands.
    std::optional<SimulateOptions> simulate;
    if (command->kind == Command::Kind::Simulate) {
        const auto& toolArgs = command->toolArgs;
        if (!toolArgs.empty() && (toolArgs[0] == "--help" || toolArgs[0] == "-h")) {
            std::cout << "usage:\n" << SimulateUsage();
            return 0;
        }
        simulate = ParseSimulateOptions(toolArgs, error);
        if (!simulate) {
            std::cerr << "fingerfall: " << error << "\nusage:\n" << SimulateUsage();
            return 2;
        }
    }
    auto assets = ResolveAssetFolder(command->run.assetFolder, error);
    if (!assets) {
        std::cerr << "fingerfall: " << error << "\n";
        return 2;
    }
    // The headless and desktop runners get the folder through run, so the resolved path replaces
    // the one asked for.
    command->run.assetFolder = *assets;
    switch (command->kind) {
        case Command::Kind::Help:
            return 0;
        case Command::Kind::Check:
            return CheckSceneCommand(command->scenePath, *assets, std::cout, std::cerr);
        case Command::Kind::Capture:
            return CaptureSceneCommand(command->scenePath, std::cout, std::cerr);
        case Command::Kind::Run:
            return RunHeadless(command->run, std::cout, std::cerr);
        case Command::Kind::Replay:
#ifdef FF_HAVE_DESKTOP
            return RunDesktopReplay(command->run, std::cout, std::cerr);
#else
            std::cerr << "fingerfall: built without the desktop front end; replay it with "
                         "run --headless --replay\n";
            return 2;
#endif
        case Command::Kind::Simulate:
            // Holds a value here, because main has already returned if the options did not parse.
            simulate->assetFolder = *assets;
            return SimulateCommand(*simulate, std::cout, std::cerr);
        case Command::Kind::Play:
#ifdef FF_HAVE_DESKTOP
            return RunDesktopGame(command->run, std::cerr);
#else
            std::cerr << "fingerfall: built without the desktop front end; a short headless run:\n";
            command->run.headless = true;
            command->run.log = true;
            return RunHeadless(command->run, std::cout, std::cerr);
#endif
    }
    // Reached only by a kind that has no case above.
    return 2;
}
