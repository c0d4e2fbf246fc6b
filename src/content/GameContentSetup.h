#pragma once
// Wires the puzzle catalogue and the pack unpacking to the running game: the directories of
// the game's tree, its preference store, the build's sealing key, the engine's main-thread
// queue, notification centre and picture cache. The application calls this once at launch,
// after the renderer has given the engine its picture cache and before the first getInstance().

#include <functional>
#include <string>

#include "content/GameEntry.h"
#include "content/ResourceStartupLoad.h"

namespace vorlane {

namespace engine {
class Engine;
}

struct GameContentHooks {
  // The player's stage index, from the score keeper.
  std::function<int()> stageIndex;
  // Full path of a picture in the player's language (the page base's image path resolver).
  std::function<std::string(const std::string&)> imagePath;
};

GameEntryConfig gameEntryConfig(const GameContentHooks& hooks);
ResourceStartupConfig resourceStartupConfig(engine::Engine& engine, const GameContentHooks& hooks);

// Sets both singletons' default configuration.
void installGameContent(engine::Engine& engine, const GameContentHooks& hooks);

}  // namespace vorlane
