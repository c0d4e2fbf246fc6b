#include "content/ResourceStartupLoad.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "content/GameEntry.h"
#include "content/PuzzleKeys.h"
#include "content/ZipArchive.h"
#include "engine/core/BackgroundWork.h"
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

// Empty on success, else why the file could not be written whole.
std::string writeWhole(const std::filesystem::path& path, const std::string& bytes) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
  }
  if (out) return {};
  const int error = errno;
  return fmt::format("cannot write {}: {}", path.string(), error != 0 ? std::strerror(error) : "write failed");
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
    // Counted as background work until its notice is posted, so scripts can wait for it.
    worker_ = std::thread([this, work = engine::BackgroundWork::Scope()] { androidUnzipResourceThread(); });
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
  const std::string why = unpackThrough(resource, copy, opened);
  // A failed write (a full disk) leaves a part of the file behind; nothing here is kept.
  std::error_code ec;
  std::filesystem::remove(copy, ec);
  std::filesystem::remove(opened, ec);
  if (!why.empty()) engine::logError(fmt::format("puzzle pack {} not unpacked: {}", resource, why));
  return why.empty();
}

std::string ResourceStartupLoad::unpackThrough(const std::string& resource, const std::filesystem::path& copy,
                                               const std::filesystem::path& opened) {
  auto sealed = config_.files->readAll(resource);
  if (!sealed || sealed.bytes.empty()) return "the resource cannot be read";
  if (std::string why = writeWhole(copy, sealed.bytes); !why.empty()) return why;
  auto copied = engine::FileAccess::readPath(copy);
  if (!copied || copied.bytes.empty()) return "cannot read back " + copy.string();
  const std::string archive = config_.openSealed(copied.bytes);
  if (archive.empty()) return "it cannot be opened with the sealing key";
  if (std::string why = writeWhole(opened, archive); !why.empty()) return why;
  ZipArchive zip;
  if (!zip.unzipOpenFile(opened.c_str())) return "it is not a zip archive";
  auto extraction = zip.extractTo(config_.puzzleDirectory);
  zip.unzipClose();
  if (extraction.ok) return {};
  return extraction.message.empty() ? std::string("an entry could not be extracted") : extraction.message;
}

void ResourceStartupLoad::setPackDone(const PuzzlePack& pack, bool done) {
  if (!config_.preferences) return;
  config_.preferences->setInteger(pack.doneKey, done ? 1 : 0);
  if (auto flushed = config_.preferences->flush(); !flushed)
    engine::logError("puzzle pack flag not saved: " + flushed.error());
}

bool ResourceStartupLoad::unpackAgain() {
  waitForUnpacking();
  bool all = true;
  for (const PuzzlePack& pack : kPuzzlePacks) {
    // Cleared first, so a repair that fails (or is cut short) is tried again at the next start.
    setPackDone(pack, false);
    if (unpackPack(pack)) {
      setPackDone(pack, true);
    } else {
      all = false;
    }
  }
  return all;
}

void ResourceStartupLoad::androidUnzipResourceThread() {
  auto isDone = [this](const PuzzlePack& pack) {
    return config_.preferences && config_.preferences->getInteger(pack.doneKey, 0) != 0;
  };

  const PuzzlePack& first = kPuzzlePacks[0];
  const PuzzlePack& second = kPuzzlePacks[1];
  const bool firstWasDone = isDone(first);
  bool failed = false;
  if (!firstWasDone) {
    if (unpackPack(first)) {
      setPackDone(first, true);
      postNotice();
    } else {
      failed = true;
    }
  }
  bool secondDone = isDone(second);
  if (!secondDone) {
    secondDone = unpackPack(second);
    if (secondDone) setPackDone(second, true);
    failed = failed || !secondDone;
  }
  if (firstWasDone && secondDone) postNotice();
  if (failed) postFailure();
}

void ResourceStartupLoad::postFailure() {
  if (!config_.mainThread) return;
  config_.mainThread->post([centre = config_.notifications] {
    if (centre) centre->post(puzzlekeys::kPuzzleInstallFailed);
  });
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
