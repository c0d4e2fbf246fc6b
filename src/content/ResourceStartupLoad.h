#pragma once
// The start-up step that installs the puzzle packs and preloads the first pages' pictures.
//
// Each sealed pack is copied out of the resources, opened with the sealing cipher, and its zip
// archive unpacked into the puzzle directory, once per installation: a done flag in the
// preferences records each pack that unpacked completely, and a pack that failed is tried
// again at the next start. The unpacking runs on one worker thread; its completion notice
// ("KNotificationPuzzleReadFinished") is posted at most once per start, on the main thread,
// after the puzzle catalogue has been created:
//   - when the first pack had to be unpacked, right after it succeeded (the second pack then
//     follows; the first pack holds everything a new game needs);
//   - when the first pack was already unpacked, once the second one is (already or now).
// A pack that cannot be read, opened or unpacked leaves its flag at 0 and nothing of it in the
// temporary directory, and says why in the log; nothing is posted for a failed first pack, so
// the play page keeps waiting, as it does for a pack still unpacking. Once the worker is done,
// a start on which any pack failed posts "KNotificationPuzzleInstallFailed" (the game tells the
// player) on the main thread.

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/FileAccess.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Texture.h"
#include "engine/services/PreferenceStore.h"

namespace vorlane {

struct PuzzlePack {
  const char* resource;  // resource name of the sealed pack
  const char* tempName;  // its opened archive in the temporary directory
  const char* doneKey;   // preference set to 1 once it unpacked
};

inline constexpr PuzzlePack kPuzzlePacks[] = {
    {"puzzle/puzzle0.dat", "decrypt.dat", "KPuzzleExtractedSucc"},
    {"puzzle/puzzle14.dat", "decrypt14.dat", "KPuzzleExtractedSucc14"},
};

struct ResourceStartupConfig {
  const engine::FileAccess* files = nullptr;  // resolves the pack resources
  std::filesystem::path tempDirectory;
  std::filesystem::path puzzleDirectory;
  engine::PreferenceStore* preferences = nullptr;  // must allow the worker thread's writes
  engine::MainThreadQueue* mainThread = nullptr;
  engine::NotificationCenter* notifications = nullptr;
  engine::TextureSource* textures = nullptr;  // none: no pictures are preloaded
  // Opens a sealed pack (the sealing cipher); an empty answer means it could not be opened.
  std::function<std::string(const std::string&)> openSealed;
  // Full path of a picture name in the player's language; the name itself when empty.
  std::function<std::string(const std::string&)> imagePath;
  // Runs on the main thread just before the notice (the game creates its puzzle catalogue).
  std::function<void()> beforeNotice;
};

class ResourceStartupLoad : public engine::RefCounted {
 public:
  static ResourceStartupLoad* getInstance();
  static void releaseInstance();
  static void setDefaultConfig(ResourceStartupConfig config);

  static engine::Ref<ResourceStartupLoad> create(ResourceStartupConfig config);
  explicit ResourceStartupLoad(ResourceStartupConfig config);  // use create()
  ~ResourceStartupLoad() override;

  // Main thread: asks for the pictures and starts the unpacking worker; returns at once.
  void startLoad();
  // Main thread: one picture finished loading (none when it could not be loaded).
  void imageLoaded(engine::Ref<engine::Texture> texture);
  // Waits for the unpacking worker of startLoad() to end (shutdown and tests).
  void waitForUnpacking();

  // The picture list startLoad() asks for, with the table background last.
  std::vector<std::string> pictureList();

  // Unpacks one pack now, on the calling thread; true when every entry was written.
  bool unpackPack(const PuzzlePack& pack);
  // Main thread: after a damaged puzzle file was found, waits for the worker and unpacks every
  // pack again, clearing its done flag first and setting it again once it unpacked; true when
  // all did.
  bool unpackAgain();

  // Table background picture and its texture (the play page drops both when done with them).
  std::string boardName;
  engine::Ref<engine::Texture> boardTexture;
  const std::vector<engine::Ref<engine::Texture>>& keptTextures() const { return kept_; }

 private:
  void androidUnzipResourceThread();
  // Why the pack could not be unpacked through its two temporary files; empty on success.
  std::string unpackThrough(const std::string& resource, const std::filesystem::path& copy,
                            const std::filesystem::path& opened);
  void setPackDone(const PuzzlePack& pack, bool done);
  void postNotice();
  void postFailure();

  ResourceStartupConfig config_;
  std::vector<engine::Ref<engine::Texture>> kept_;
  std::thread worker_;
};

}  // namespace vorlane
