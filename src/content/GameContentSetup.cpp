/*
 * Fills the configurations of the puzzle catalogue and of the pack unpacking from the engine, the
 * storage helpers and the caller's hooks, and sets them as the defaults that their getInstance()
 * calls use. Both get the same puzzle directory and preference store. They reach each other
 * through callbacks that call getInstance() when run, so building the configurations creates
 * neither of them.
 */
#include "content/GameContentSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/FileAccess.h"
#include "storage/FcFileUtil.h"
#include "storage/FcUserDefault.h"
#include "storage/Utility.h"

namespace vorlane {

GameEntryConfig gameEntryConfig(const GameContentHooks& hooks) {
  GameEntryConfig config;
  config.puzzleDirectory = FcFileUtil::getPuzzleDirectory();
  config.preferences = &FcUserDefault::store();
  config.stageIndex = hooks.stageIndex;
  config.repairPuzzleFiles = [] { return ResourceStartupLoad::getInstance()->unpackAgain(); };
  return config;
}

ResourceStartupConfig resourceStartupConfig(engine::Engine& engine, const GameContentHooks& hooks) {
  ResourceStartupConfig config;
  config.files = &engine::FileAccess::shared();
  config.tempDirectory = FcFileUtil::getTempDirectory();
  config.puzzleDirectory = FcFileUtil::getPuzzleDirectory();
  config.preferences = &FcUserDefault::store();
  config.mainThread = &engine.mainThreadQueue();
  config.notifications = &engine.notifications();
  config.textures = engine.textures();
  config.openSealed = [](const std::string& sealed) { return Utility::decryptData(sealed); };
  config.imagePath = hooks.imagePath;
  // Called for its side effect: it creates and starts the catalogue unless one exists already.
  config.beforeNotice = [] { GameEntry::getInstance(); };
  return config;
}

void installGameContent(engine::Engine& engine, const GameContentHooks& hooks) {
  GameEntry::setDefaultConfig(gameEntryConfig(hooks));
  ResourceStartupLoad::setDefaultConfig(resourceStartupConfig(engine, hooks));
}

}  // namespace vorlane
