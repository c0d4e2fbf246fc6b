/*
 * Runs the start-up unpacking of two sealed puzzle packs in temporary folders and checks what it
 * leaves on disk, in the preferences, in the log and in the notices. The fixture builds small
 * packs and owns the store, queue and notification centre that each loader reaches by pointer. A
 * start is create, startLoad, waitForUnpacking and then a queue drain, and the tests look for
 * notices and pictures after that drain. Between starts they damage packs or clear flags:
 * KPuzzleExtractedSucc belongs to puzzle0.dat, KPuzzleExtractedSucc14 to puzzle14.dat. The
 * GameEntry catalogue and its default configuration are shared by the whole process, so each test
 * must put them back.
 */
#include "content/ResourceStartupLoad.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "content/GameEntry.h"
#include "engine/core/Log.h"
#include "packbuilder/PackFiles.h"
#include "storage/Utility.h"

namespace vorlane {
namespace {

using packbuilder::ZipEntry;
using testing::TempDir;

// Pictures "load" when the main thread next drains its queue, as the renderer's cache does.
class QueuedTextures : public engine::TextureSource {
 public:
  explicit QueuedTextures(engine::MainThreadQueue& queue) : queue_(queue) {}
  engine::Ref<engine::Texture> texture(const std::string& path) override { return engine::makeRef<Picture>(path); }
  void loadAsync(const std::string& path, Loaded done) override {
    // The task copies path and done and does not touch this object, so it can still run after the
    // texture source is gone. The queue itself is held by reference and must outlive the source.
    queue_.post([path, done] { done(engine::makeRef<Picture>(path)); });
  }
  void forget(const std::string&) override {}

 private:
  struct Picture : engine::Texture {
    explicit Picture(std::string path) : Texture(std::move(path), 4, 4) {}
  };
  engine::MainThreadQueue& queue_;
};

// Small packs in the shipped layout: file 0 of each list in the first, files 1-4 in the second.
packbuilder::PackContents smallContents() {
  const packbuilder::PackPlanSizes sizes{4, 5};
  std::vector<packbuilder::GradedDeal> pool;
  // Deal numbers start at 1 and do not repeat; the second value cycles through 0 to 96, so a pool
  // of more than 97 deals has several of equal value.
  for (int i = 0; i < sizes.poolSize(); ++i) pool.push_back({i + 1, i % 97, 10});
  auto plan = packbuilder::planPacks(pool, sizes);
  EXPECT_TRUE(plan.ok);
  return packbuilder::packContents(plan.plan, sizes);
}

class ResourceStartupLoadTest : public ::testing::Test {
 protected:
  // The folders come first because the store and both packs are written into them. The catalogue
  // gets its default configuration here, before the observer's first getInstance can create it,
  // and its random source is fixed at 3 so that runs do not differ.
  void SetUp() override {
    for (const auto& dir : {resources / "puzzle", root / "temp", root / "puzzle"})
      std::filesystem::create_directories(dir);
    ASSERT_TRUE(store.open(root / "preferences.plist"));
    files.setResourceRoot(resources.path());
    auto contents = smallContents();
    writePack("puzzle0.dat", contents.first);
    writePack("puzzle14.dat", contents.second);
    GameEntryConfig catalogue;
    catalogue.puzzleDirectory = root / "puzzle";
    catalogue.preferences = &store;
    catalogue.random = [] { return 3; };
    GameEntry::setDefaultConfig(catalogue);
    notifications.addObserver(this, "KNotificationPuzzleReadFinished", [this](const engine::Notification&) {
      ++notices;
      // The catalogue exists, and can serve, by the time the notice arrives.
      catalogueServed = !GameEntry::getInstance()->getNextPuzzle(1).empty();
    });
  }
  // The default configuration points at this fixture's store, so the instance and then the
  // configuration are dropped while the store still exists.
  void TearDown() override {
    GameEntry::releaseInstance();
    GameEntry::setDefaultConfig({});
  }

  // Seals with encrptData, the counterpart of the decryptData that config() hands to the loader. A
  // second call with the same name replaces the pack, which is how a test swaps in other entries.
  void writePack(const std::string& name, const std::vector<ZipEntry>& entries) {
    auto written = packbuilder::writeSealedPack(resources / "puzzle" / name, entries,
                                                [](const std::string& bytes) { return Utility::encrptData(bytes); });
    ASSERT_TRUE(written.ok) << written.message;
  }

  // The pointers lead to fixture members, so a loader built from this must not outlive the test.
  // Tests that need pictures add textures and imagePath to the copy they get back.
  ResourceStartupConfig config() {
    ResourceStartupConfig c;
    c.files = &files;
    c.tempDirectory = root / "temp";
    c.puzzleDirectory = root / "puzzle";
    c.preferences = &store;
    c.mainThread = &queue;
    c.notifications = &notifications;
    c.openSealed = [](const std::string& sealed) { return Utility::decryptData(sealed); };
    // Creates the shared catalogue ahead of the notice, which the observer in SetUp relies on when
    // it asks for a puzzle.
    c.beforeNotice = [] { GameEntry::getInstance(); };
    return c;
  }

  // One start of the game: the loader runs, its worker ends, the main thread drains.
  void startOnce() {
    auto loader = ResourceStartupLoad::create(config());
    loader->startLoad();
    // Waiting before the drain makes sure that whatever the worker posts is already in the queue;
    // a drain that ran earlier could miss the notice.
    loader->waitForUnpacking();
    queue.drain();
  }

  // Reads the file through a second store, so the answer is what was saved to disk and not what
  // the fixture's store holds in memory. A missing key and a stored 0 both give 0.
  int storedFlag(const char* key) {
    engine::PreferenceStore reread;
    EXPECT_TRUE(reread.open(root / "preferences.plist"));
    return reread.getInteger(key, 0);
  }

  // Members are destroyed in reverse order, so the folders outlast the store and the queue that
  // are declared after them.
  TempDir resources, root;
  engine::FileAccess files;
  engine::PreferenceStore store;
  engine::MainThreadQueue queue;
  engine::NotificationCenter notifications;
  // Counts up across starts; a test that starts the game more than once sets it back to 0 in
  // between.
  int notices = 0;
  bool catalogueServed = false;
};

TEST_F(ResourceStartupLoadTest, FirstStartUnpacksBothPacksAndPostsOneNotice) {
  startOnce();
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc"), 1);
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc14"), 1);
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(catalogueServed);
  for (const char* word : {"easy", "normal", "hard", "expert", "master", "guanka"})
    for (int file = 0; file < 5; ++file) {
      const auto path = root / "puzzle" / (std::string(word) + std::to_string(file) + ".dat");
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
  // The scratch copies are gone.
  EXPECT_TRUE(std::filesystem::is_empty(root / "temp"));
}

TEST_F(ResourceStartupLoadTest, SecondStartUnpacksNothingAndPostsOneNotice) {
  startOnce();
  // One file from each pack: easy0.dat comes from the first and easy1.dat from the second. If
  // either pack were unpacked again, its file would be back.
  std::filesystem::remove(root / "puzzle" / "easy0.dat");
  std::filesystem::remove(root / "puzzle" / "easy1.dat");
  notices = 0;
  startOnce();
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(std::filesystem::exists(root / "puzzle" / "easy0.dat"));
  EXPECT_FALSE(std::filesystem::exists(root / "puzzle" / "easy1.dat"));
}

TEST_F(ResourceStartupLoadTest, BrokenFirstPackKeepsItsFlagAndPostsNoNotice) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // gets the path of an intact pack to spoil.
    void (*breakIt)(const std::filesystem::path& pack);
  };
  const Case cases[] = {
      {"missing", [](const std::filesystem::path& p) { std::filesystem::remove(p); }},
      {"empty", [](const std::filesystem::path& p) { testing::writeFileBytes(p, ""); }},
      {"sealed data that is not a zip",
       [](const std::filesystem::path& p) { testing::writeFileBytes(p, Utility::encrptData(std::string(3000, 'q'))); }},
      {"a zip that was never sealed",
       [](const std::filesystem::path& p) {
         const auto plain = p.string() + ".zip";
         ASSERT_TRUE(packbuilder::writeZipArchive(plain, {{"easy0.dat", "x"}}).ok);
         std::filesystem::rename(plain, p);
       }},
      {"cut short",
       [](const std::filesystem::path& p) {
         auto bytes = testing::readFileBytes(p);
         testing::writeFileBytes(p, bytes.substr(0, bytes.size() / 2));
       }},
  };
  const auto pack = resources / "puzzle" / "puzzle0.dat";
  const auto intact = testing::readFileBytes(pack);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the intact pack, since the one before has removed or overwritten it.
    // Both flags are cleared too: a flag left at 1 would keep its pack from being tried, and the
    // check that the second pack still installs would prove nothing.
    testing::writeFileBytes(pack, intact);
    store.remove("KPuzzleExtractedSucc");
    store.remove("KPuzzleExtractedSucc14");
    notices = 0;
    c.breakIt(pack);
    startOnce();
    EXPECT_EQ(storedFlag("KPuzzleExtractedSucc"), 0);
    EXPECT_EQ(notices, 0);
    // The second pack does not depend on the first.
    EXPECT_EQ(storedFlag("KPuzzleExtractedSucc14"), 1);
  }
  // Mended, the first pack is unpacked at the next start.
  testing::writeFileBytes(pack, intact);
  // The last case left the first flag at 0 and the notice count at 0, so both values below come
  // from this start alone.
  startOnce();
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc"), 1);
  EXPECT_EQ(notices, 1);
}

TEST_F(ResourceStartupLoadTest, BrokenSecondPackDoesNotHoldBackTheFirstPacksNotice) {
  testing::writeFileBytes(resources / "puzzle" / "puzzle14.dat", Utility::encrptData("not a zip"));
  startOnce();
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc"), 1);
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc14"), 0);
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(catalogueServed);
  // Next start: the first pack is done and the second still fails, so nothing is announced.
  notices = 0;
  // Compare with a second start after two good packs, which does post a notice: here the second
  // flag is still 0 and its pack fails again.
  startOnce();
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc14"), 0);
  EXPECT_EQ(notices, 0);
}

// A full disk, made real: the temporary file is a link to /dev/full, where every write fails
// with "No space left on device".
TEST_F(ResourceStartupLoadTest, FullDiskLeavesNothingInTempLogsWhyAndSaysSo) {
  struct Case {
    const char* what;
    const char* fullFile;  // the temporary file whose write fails
  };
  const Case cases[] = {
      {"the copy of the sealed pack", "puzzle0.dat"},
      {"the opened archive", "decrypt.dat"},
  };
  int failures = 0;
  // Registered under the address of the local counter, which keeps it apart from the fixture's own
  // observer and gives removeObserver its key at the end.
  notifications.addObserver(&failures, "KNotificationPuzzleInstallFailed",
                            [&failures](const engine::Notification&) { ++failures; });
  std::vector<std::string> errors;
  engine::setLogSink([&errors](engine::LogPriority priority, std::string_view line) {
    if (priority == engine::LogPriority::Error) errors.emplace_back(line);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the first pack's flag is cleared. The second pack installs during the first case, so in
    // the second case it is already done.
    store.remove("KPuzzleExtractedSucc");
    notices = failures = 0;
    errors.clear();
    // Opening the temporary file for writing follows the link, so the write itself fails. The
    // loader must then remove the link, or the check for an empty folder fails.
    std::filesystem::create_symlink("/dev/full", root / "temp" / c.fullFile);
    startOnce();
    EXPECT_EQ(storedFlag("KPuzzleExtractedSucc"), 0);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(std::filesystem::is_empty(root / "temp"));
    // Exactly one line: the failed pack is reported once and the other adds no error. The
    // assertion also guards the errors[0] lookups below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("puzzle pack puzzle/puzzle0.dat not unpacked: cannot write"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("No space left on device"), std::string::npos) << errors[0];
  }
  // The sink refers to the local errors vector, so it has to be taken off before that vector goes
  // away.
  engine::setLogSink({});
  // With room again, the next start installs the pack and says nothing of a failure.
  failures = 0;
  startOnce();
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc"), 1);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(failures, 0);
  notifications.removeObserver(&failures, "KNotificationPuzzleInstallFailed");
}

// A puzzle file cut short after its pack was installed: the catalogue says so and the packs
// are unpacked again, so the player gets a game instead of an empty table for good.
TEST_F(ResourceStartupLoadTest, DamagedPuzzleFileIsLoggedAndThePacksUnpackedAgain) {
  startOnce();
  GameEntry::releaseInstance();
  // The first start's notice took the first easy puzzle; the normal list is untouched.
  const auto file = root / "puzzle" / "normal0.dat";
  const std::string intact = testing::readFileBytes(file);
  testing::writeFileBytes(file, intact.substr(0, intact.size() / 2));

  // This loader is never started; its work is the unpackAgain call in the repair callback. It is
  // declared before the catalogue that uses it, so it is destroyed after it.
  auto loader = ResourceStartupLoad::create(config());
  GameEntryConfig catalogue;
  catalogue.puzzleDirectory = root / "puzzle";
  catalogue.preferences = &store;
  catalogue.random = [] { return 3; };
  int repairs = 0;
  catalogue.repairPuzzleFiles = [&] {
    ++repairs;
    return loader->unpackAgain();
  };
  std::vector<std::string> errors;
  engine::setLogSink([&errors](engine::LogPriority priority, std::string_view line) {
    if (priority == engine::LogPriority::Error) errors.emplace_back(line);
  });
  auto entry = GameEntry::create(catalogue);
  // Level 2 is the normal list, so this request runs into the shortened normal0.dat. It must
  // repair and still return a puzzle within the same call.
  const std::string puzzle = entry->getNextPuzzle(2);
  engine::setLogSink({});
  EXPECT_FALSE(puzzle.empty());
  EXPECT_EQ(repairs, 1);
  // Byte for byte the installed file again, so the pack really was unpacked and the damaged copy
  // replaced.
  EXPECT_EQ(testing::readFileBytes(file), intact);
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc"), 1);
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc14"), 1);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("puzzle file normal0.dat is damaged"), std::string::npos) << errors[0];
}

TEST_F(ResourceStartupLoadTest, ClimbingEntryNamesAreNotWrittenAndThePackStillUnpacks) {
  // The name contains that of the test's own folder, so a file left by another run is not mistaken
  // for an escape.
  const auto outside = root.path().parent_path() / ("escaped-" + root.path().filename().string());
  auto contents = smallContents();
  // Seen from root/puzzle, one step up lands on root/escaped.dat and two steps up land beside
  // root, on the path in outside. The absolute name aims at that same path, so two existence
  // checks cover all three entries.
  contents.first.push_back({"../escaped.dat", "climb"});
  contents.first.push_back({"../../" + outside.filename().string(), "climb further"});
  contents.first.push_back({outside.string(), "absolute"});
  writePack("puzzle0.dat", contents.first);
  startOnce();
  EXPECT_FALSE(std::filesystem::exists(root / "escaped.dat"));
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_TRUE(std::filesystem::exists(root / "puzzle" / "easy0.dat"));
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc"), 1);
  EXPECT_EQ(notices, 1);
}

TEST_F(ResourceStartupLoadTest, PreloadedPicturesKeepTheChosenBoardApart) {
  store.setInteger("KThemeBackgroundType", 4);
  QueuedTextures textures(queue);
  auto c = config();
  c.textures = &textures;
  c.imagePath = [](const std::string& name) { return "/res/image/en/" + name; };
  auto loader = ResourceStartupLoad::create(c);
  loader->startLoad();
  loader->waitForUnpacking();
  // Type 4 gives back5.png, a number one higher than the type. boardName is the bare file name,
  // while pictureList holds the paths that imagePath made.
  EXPECT_EQ(loader->boardName, "back5.png");
  EXPECT_EQ(loader->pictureList().back(), "/res/image/en/back5.png");
  // The textures are delivered by this drain, so boardTexture can be checked only afterwards.
  queue.drain();
  ASSERT_TRUE(loader->boardTexture);
  EXPECT_EQ(loader->boardTexture->path(), "/res/image/en/back5.png");
  EXPECT_EQ(loader->keptTextures().size(), 7u);

  // A background type outside 0..4 names no board: every picture is simply kept.
  store.setInteger("KThemeBackgroundType", 9);
  auto other = ResourceStartupLoad::create(c);
  // This loader is created but not started, so the list does not depend on startLoad. Its seven
  // pictures match the seven kept above, where the board was held separately.
  EXPECT_EQ(other->pictureList().size(), 7u);
  EXPECT_TRUE(other->boardName.empty());
}

TEST_F(ResourceStartupLoadTest, PicturesArrivingAfterTheLoaderIsReleasedAreHarmless) {
  QueuedTextures textures(queue);
  auto c = config();
  c.textures = &textures;
  {
    auto loader = ResourceStartupLoad::create(c);
    loader->startLoad();
    loader->waitForUnpacking();
  }
  // The test's own reference ended with the block, so the callbacks run with nobody else holding
  // the loader. The count above zero shows that there was still work waiting.
  EXPECT_GT(queue.drain(), 0u);
}

TEST_F(ResourceStartupLoadTest, ReleasingTheSharedLoaderEndsItsWorkerWhilePicturesAreStillLoading) {
  QueuedTextures textures(queue);
  auto c = config();
  c.textures = &textures;
  ResourceStartupLoad::setDefaultConfig(c);
  ResourceStartupLoad::getInstance()->startLoad();
  // The pending pictures keep the loader alive, as they do at a shutdown right after start.
  ResourceStartupLoad::releaseInstance();
  ResourceStartupLoad::setDefaultConfig({});
  // Nothing here calls waitForUnpacking, so a flag of 1 means that releaseInstance itself waited
  // for the worker. It is read before the drain, while the pictures are still pending.
  EXPECT_EQ(storedFlag("KPuzzleExtractedSucc14"), 1) << "the worker was still unpacking after the release";
  queue.drain();
  // The notice was queued before the release and still arrives once.
  EXPECT_EQ(notices, 1);
}

}  // namespace
}  // namespace vorlane
