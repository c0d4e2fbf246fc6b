// The three string tables: each parses cleanly in the game's format, defines every key the
// pages use, and carries exactly the placeholders its callers fill in.

#include "StringTableReader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace asset_test;

// The printf conversions of a text, in order ("%d of %s" gives "ds"); "%%" counts as none.
std::string conversions(const std::string& text)
{
    std::string found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        size_t j = i + 1;
        while (j < text.size() && std::string("-+ #0123456789.").find(text[j]) != std::string::npos)
            ++j;
        if (j < text.size() && text[j] != '%')
            found += text[j];
        i = j;
    }
    return found;
}

std::vector<std::string> requiredKeys()
{
    std::vector<std::string> keys;
    std::istringstream lines(readFile(VORLANE_SOURCE_DIR "/tests/assets/required_keys.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string key;
        while (words >> key)
            keys.push_back(key);
    }
    return keys;
}

const char* const kLanguages[] = {"sc", "tr", "en"};

class StringTableTest : public testing::TestWithParam<const char*> {
protected:
    StringTable table = loadLanguage(GetParam());
};

TEST_P(StringTableTest, ParsesWithoutDroppedOrCutEntries)
{
    EXPECT_FALSE(table.entries.empty());
    for (const std::string& problem : table.problems)
        ADD_FAILURE() << problem;
}

TEST_P(StringTableTest, DefinesEveryKeyThePagesUseWithText)
{
    const std::vector<std::string> keys = requiredKeys();
    ASSERT_GT(keys.size(), 100u) << "the key list did not load";
    for (const std::string& key : keys) {
        const auto it = table.entries.find(key);
        if (it == table.entries.end())
            ADD_FAILURE() << "missing " << key;
        else
            EXPECT_FALSE(it->second.empty()) << key;
    }
}

TEST_P(StringTableTest, PlaceholdersMatchWhatTheCallersFillIn)
{
    // Texts used as formats, and the arguments their callers pass; every other text is shown
    // as it is or is itself an argument, so it must hold no conversion at all.
    const std::map<std::string, std::string> formats = {
        {"ALERT_NO_MORE_EMPTY", "d"},   {"COPY_ANSWER_MOVE_TO", "ss"},
        {"GUANKA_PAGE_ITEM_TITLE", "d"}, {"GUANKA_SWITCH_DLG_INDICATOR", "dd"},
        {"ABOUT_COPYRIGHT", "d"},
    };
    for (const auto& [key, value] : table.entries) {
        const auto expected = formats.find(key);
        if (expected != formats.end())
            EXPECT_EQ(conversions(value), expected->second) << key << ": " << value;
        else
            EXPECT_EQ(value.find('%'), std::string::npos) << key << ": " << value;
    }
}

TEST_P(StringTableTest, ResourceRootHoldsTheSameFile)
{
    const std::string name = std::string("/localizable/") + GetParam() + ".string";
    EXPECT_EQ(readFile(VORLANE_BINARY_DIR "/assets" + name),
              readFile(VORLANE_SOURCE_DIR "/assets" + name));
}

INSTANTIATE_TEST_SUITE_P(Languages, StringTableTest, testing::ValuesIn(kLanguages));

TEST(StringTables, EveryLanguageDefinesTheSameKeys)
{
    std::set<std::string> english;
    for (const auto& entry : loadLanguage("en").entries)
        english.insert(entry.first);
    for (const char* lang : {"sc", "tr"}) {
        std::set<std::string> keys;
        for (const auto& entry : loadLanguage(lang).entries)
            keys.insert(entry.first);
        EXPECT_EQ(keys, english) << lang;
    }
}

TEST(StringTables, CheckerReportsWhatTheGameWouldDropOrCut)
{
    struct Case {
        const char* text;
        bool clean;
    };
    const Case cases[] = {
        {"\"A\" = \"one\";\n\"B\"=\"two\";", true},
        {"\"A\" = \"x = y\";", false},      // the game drops the entry
        {"\"A\" = \"first; second\";", false},  // the game keeps a cut text
        {"\"A\" = one;", false},
        {"\"A\" = \"one\";\"A\" = \"two\";", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseTable(c.text).problems.empty(), c.clean) << c.text;
}

}  // namespace
