#include "content/ResourceStartupLoad.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "content/GameEntry.h"
#include "content/PuzzleKeys.h"
#include "content/ZipArchive.h"
#include "engine/core/Log.h"

namespace vorlane {
namespace {

constexpr const char* kPictures[] = {"flag-win.png", "flag-fight.png", "flag-lock.png", "gk-back3.png",
                                     "gk-back2.png", "gk-back1.png",   "newgame.png"};
constexpr const char* kBackgroundTypeKey = "KThemeBackgroundType";

engine::Ref<ResourceStartupLoad>& instanceSlot() {
  static engine::Ref<ResourceStartupLoad> instance;
  return instance;
}

ResourceStartupConfig& defaultConfig() {
  static ResourceStartupConfig config;
  return config;
}

bool writeWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

std::string lastPathComponent(const std::string& path) {
  std::string trimmed = path;
  if (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const auto slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

ResourceStartupLoad* ResourceStartupLoad::getInstance() {
  auto& instance = instanceSlot();
  if (!instance) instance = create(defaultConfig());
  return instance.get();
}

void ResourceStartupLoad::releaseInstance() {
  auto& instance = instanceSlot();
  // Pictures still loading hold the loader past this release, so its worker would outlive the
  // main-thread queue it posts to: the worker ends here, while that queue still exists.
  if (instance) instance->waitForUnpacking();
  instance.reset();
}

void ResourceStartupLoad::setDefaultConfig(ResourceStartupConfig config) { defaultConfig() = std::move(config); }

engine::Ref<ResourceStartupLoad> ResourceStartupLoad::create(ResourceStartupConfig config) {
  return engine::makeRef<ResourceStartupLoad>(std::move(config));
}

ResourceStartupLoad::ResourceStartupLoad(ResourceStartupConfig config) : config_(std::move(config)) {}

// The worker uses this object's configuration, so it must end before the object does. At
// shutdown that waits for at most one pack's unpacking.
ResourceStartupLoad::~ResourceStartupLoad() { waitForUnpacking(); }

void ResourceStartupLoad::waitForUnpacking() {
  if (worker_.joinable()) worker_.join();
}

std::vector<std::string> ResourceStartupLoad::pictureList() {
  auto resolve = [this](const std::string& name) { return config_.imagePath ? config_.imagePath(name) : name; };
  std::vector<std::string> list;
  for (const char* name : kPictures) list.push_back(resolve(name));
  const int background = config_.preferences ? config_.preferences->getInteger(kBackgroundTypeKey, 0) : 0;
  if (background >= 0 && background <= 4) {
    boardName = fmt::format("back{}.png", background + 1);
    list.push_back(resolve(boardName));
  }
  return list;
}

void ResourceStartupLoad::startLoad() {
  if (config_.textures) {
    for (const auto& path : pictureList()) {
      // The completion holds a reference, so a released loader still receives its pictures.
      engine::Ref<ResourceStartupLoad> self(this);
      config_.textures->loadAsync(path, [self](engine::Ref<engine::Texture> texture) {
        self->imageLoaded(std::move(texture));
      });
    }
  }
  if (worker_.joinable()) return;  // one unpacking per start
  try {
    worker_ = std::thread([this] { androidUnzipResourceThread(); });
  } catch (const std::system_error& error) {
    engine::logError(std::string("puzzle packs not unpacked, no worker thread: ") + error.what());
  }
}

void ResourceStartupLoad::imageLoaded(engine::Ref<engine::Texture> texture) {
  if (!texture) return;
  if (!boardName.empty() && lastPathComponent(texture->path()) == boardName) {
    boardTexture = std::move(texture);
  } else {
    kept_.push_back(std::move(texture));
  }
}

bool ResourceStartupLoad::unpackPack(const PuzzlePack& pack) {
  if (!config_.files || !config_.openSealed) return false;
  const std::string resource = pack.resource;
  const auto copy = config_.tempDirectory / lastPathComponent(resource);
  const auto opened = config_.tempDirectory / pack.tempName;

  auto sealed = config_.files->readAll(resource);
  if (!sealed || sealed.bytes.empty() || !writeWhole(copy, sealed.bytes)) return false;
  auto copied = engine::FileAccess::readPath(copy);
  if (!copied || copied.bytes.empty()) return false;
  const std::string archive = config_.openSealed(copied.bytes);
  bool ok = false;
  if (!archive.empty() && writeWhole(opened, archive)) {
    ZipArchive zip;
    if (zip.unzipOpenFile(opened.c_str())) {
      auto extraction = zip.extractTo(config_.puzzleDirectory);
      if (!extraction) engine::logError(fmt::format("puzzle pack {} not unpacked: {}", resource, extraction.message));
      ok = extraction.ok;
      zip.unzipClose();
    }
  }
  std::error_code ec;
  std::filesystem::remove(copy, ec);
  std::filesystem::remove(opened, ec);
  return ok;
}

void ResourceStartupLoad::androidUnzipResourceThread() {
  auto isDone = [this](const PuzzlePack& pack) {
    return config_.preferences && config_.preferences->getInteger(pack.doneKey, 0) != 0;
  };
  auto markDone = [this](const PuzzlePack& pack) {
    if (!config_.preferences) return;
    config_.preferences->setInteger(pack.doneKey, 1);
    if (auto flushed = config_.preferences->flush(); !flushed)
      engine::logError("puzzle pack flag not saved: " + flushed.error());
  };

  const PuzzlePack& first = kPuzzlePacks[0];
  const PuzzlePack& second = kPuzzlePacks[1];
  const bool firstWasDone = isDone(first);
  if (!firstWasDone && unpackPack(first)) {
    markDone(first);
    postNotice();
  }
  bool secondDone = isDone(second);
  if (!secondDone && unpackPack(second)) {
    markDone(second);
    secondDone = true;
  }
  if (firstWasDone && secondDone) postNotice();
}

void ResourceStartupLoad::postNotice() {
  if (!config_.mainThread) return;
  // The task must not need this object: the loader may be released before the next drain.
  config_.mainThread->post([before = config_.beforeNotice, centre = config_.notifications] {
    if (before) before();
    if (centre) centre->post(puzzlekeys::kPuzzleReadFinished);
  });
}

}  // namespace vorlane
