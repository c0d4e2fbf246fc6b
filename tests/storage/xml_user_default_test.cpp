/*
 * Checks how XmlUserDefault looks up entries in an XML text: which one wins, how its content is
 * converted, and when the caller's default is answered. Most cases build a store straight from a
 * text; the last one goes through the singleton and a file on disk, where the order of writing,
 * reading and destroying decides the result.
 */
#include "storage/XmlUserDefault.h"

#include <gtest/gtest.h>

#include "StorageTestDir.h"

namespace vorlane {
namespace {

// The text starts right after the opening parenthesis because an XML declaration must be the very
// first thing in a document.
constexpr const char* kImageList = R"(<?xml version="1.0" encoding="UTF-8"?>
<images>
  <newgame>true</newgame>
  <title>True</title>
  <logo>1</logo>
  <twice>true</twice>
  <twice>false</twice>
  <empty></empty>
  <level>12abc</level>
  <ratio>0.75</ratio>
  <name> spaced text </name>
  <blob>AP/+</blob>
  <amp>a &amp; b</amp>
  <marked><b/>true</marked>
</images>
)";

TEST(XmlUserDefault, OnlyTheExactTextTrueCountsAsListed) {
  XmlUserDefault store(kImageList);
  const std::pair<const char*, bool> cases[] = {
      {"newgame", true}, {"title", false}, {"logo", false},
      {"twice", true},   // the first entry wins
      {"NewGame", false},  // names are case-sensitive
      {"missing", false}, {"empty", false},
      {"marked", false},  // markup first: no text value
  };
  for (const auto& [key, listed] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store.getBoolForKey(key), listed);
  }
  EXPECT_FALSE(store.getBoolForKey(nullptr));
  // Passing true tells an absent value from a real false, which the table above cannot do.
  EXPECT_TRUE(store.getBoolForKey("missing", true));
  EXPECT_TRUE(store.getBoolForKey("empty", true));  // no content: the default
}

TEST(XmlUserDefault, TypedGettersReadTheTextTheirWay) {
  XmlUserDefault store(kImageList);
  // Leading digits count and the rest is ignored. Text with no digits gives 0, not the default,
  // because the entry does have content.
  EXPECT_EQ(store.getIntegerForKey("level"), 12);
  EXPECT_EQ(store.getIntegerForKey("newgame"), 0);
  EXPECT_EQ(store.getIntegerForKey("missing", 9), 9);
  EXPECT_FLOAT_EQ(store.getFloatForKey("ratio"), 0.75f);
  EXPECT_DOUBLE_EQ(store.getDoubleForKey("ratio"), 0.75);
  EXPECT_EQ(store.getStringForKey("name"), " spaced text ");
  EXPECT_EQ(store.getStringForKey("amp"), "a & b");
  EXPECT_EQ(store.getStringForKey("missing", "d"), "d");
  // The four Base64 digits are 0, 15, 63 and 62, which pack into 00 FF FE. The length is given
  // since the first byte is zero.
  EXPECT_EQ(store.getDataForKey("blob"), std::string("\0\xff\xfe", 3));
  EXPECT_EQ(store.getDataForKey("name", "d"), "d");  // not Base64
}

TEST(XmlUserDefault, BrokenOrEmptyDocumentsFindNothing) {
  // In the second text the entry itself is complete but the root is never closed, so the whole
  // document counts as unreadable.
  for (const char* text : {"", "<images><newgame>true</newgame>", "not xml at all", "<?xml version=\"1.0\"?>"}) {
    SCOPED_TRACE(text);
    XmlUserDefault store(text);
    EXPECT_FALSE(store.getBoolForKey("newgame"));
    EXPECT_EQ(store.getStringForKey("newgame", "d"), "d");
  }
}

TEST(XmlUserDefault, TheSingletonReadsTheShippedListAndRereadsAfterDestroy) {
  StorageTestDir dir;
  // An instance left by an earlier case would keep what it had read.
  XmlUserDefault::destroyInstance();
  EXPECT_FALSE(XmlUserDefault::getInstance()->getBoolForKey("newgame"));  // no file

  StorageTestDir::write(dir.path() / "assets" / XmlUserDefault::kFileName, kImageList);
  EXPECT_FALSE(XmlUserDefault::getInstance()->getBoolForKey("newgame"));  // read once, kept
  XmlUserDefault::purgeSharedUserDefault();
  EXPECT_TRUE(XmlUserDefault::sharedUserDefault()->getBoolForKey("newgame"));
  EXPECT_EQ(XmlUserDefault::getInstance()->getXMLFilePath(), "");
  // Keeps this list from reaching later cases in the same process.
  XmlUserDefault::destroyInstance();
}

}  // namespace
}  // namespace vorlane
