// The real game program opens the answer page from the toolbar: the solver's answer arrives,
// a swipe steps through it, and the back key returns to the game as it was.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "support/GameProgramTest.h"

namespace {

using vorlane::testing::readWholeFile;

// The first node of the dumped tree with this name; none when there is none.
const rapidjson::Value* findNamed(const rapidjson::Value& node, const std::string& name) {
  if (node.HasMember("name") && node["name"].IsString() && name == node["name"].GetString()) return &node;
  if (!node.HasMember("children") || !node["children"].IsArray()) return nullptr;
  for (const auto& child : node["children"].GetArray()) {
    if (const rapidjson::Value* found = findNamed(child, name)) return found;
  }
  return nullptr;
}

class AnswerProgramTest : public vorlane::testing::GameProgramTest {
 protected:
  // The dump's tree, parsed into `document`; false when it is not there or not JSON.
  bool readTree(const std::string& name, rapidjson::Document& document) const {
    const std::string text = readWholeFile(file(name));
    document.Parse(text.c_str());
    return !document.HasParseError() && document.IsObject() && document.HasMember("tree");
  }
  std::string textOf(const rapidjson::Document& tree, const std::string& name) const {
    const rapidjson::Value* node = findNamed(tree["tree"], name);
    return node && (*node)["text"].IsString() ? (*node)["text"].GetString() : "<none>";
  }
};

TEST_F(AnswerProgramTest, TheAnswerButtonOpensTheAnswerToStepThrough) {
  ASSERT_EQ(runScript(waitPastSplash(1) + "deal 1\nwait 1\ndump " + file("play.json").string() + "\nquit\n"), 0) << errors();
  rapidjson::Document play;
  ASSERT_TRUE(readTree("play.json", play));
  const rapidjson::Value* button = findNamed(play["tree"], "answer");
  ASSERT_NE(button, nullptr) << "no answer button";
  const auto& rect = (*button)["rect"];
  const double x = rect[0].GetDouble() + rect[2].GetDouble() / 2;
  const double y = rect[1].GetDouble() + rect[3].GetDouble() / 2;

  // The game comes back from its snapshot on every run. The solver's worker runs in real time
  // while the script's clock races on, so a run whose answer came too late for the dump is
  // tried again with a longer wait.
  rapidjson::Document answer;
  std::string counter;
  std::smatch steps;
  const std::regex counterForm("0 / ([1-9][0-9]*)");
  for (int wait = 300; wait <= 300 * 64; wait *= 4) {
    ASSERT_EQ(runScript(waitPastSplash(1) + "layout " + file("before.txt").string() + "\ntap " + std::to_string(x) + " " +
                        std::to_string(y) + "\nwait " + std::to_string(wait) + "\ndump " +
                        file("answer.json").string() + "\ndrag 400 1400 1000 1400\nwait 2\ndump " +
                        file("step.json").string() + "\nkey back\nwait 2\nlayout " + file("after.txt").string() +
                        "\nquit\n"),
              0)
        << errors();
    ASSERT_TRUE(readTree("answer.json", answer));
    counter = textOf(answer, "moves");
    if (std::regex_match(counter, steps, counterForm)) break;
    const rapidjson::Value* waiting = findNamed(answer["tree"], "answerwait");
    ASSERT_TRUE(waiting && (*waiting)["visible"].GetBool()) << "neither the answer nor still waiting: " << counter;
  }
  ASSERT_TRUE(std::regex_match(counter, steps, counterForm)) << "the answer never came: " << counter;
  EXPECT_EQ(textOf(answer, "answerheader"), "Answer");
  ASSERT_NE(findNamed(answer["tree"], "next"), nullptr);

  rapidjson::Document stepped;
  ASSERT_TRUE(readTree("step.json", stepped));
  EXPECT_EQ(textOf(stepped, "moves"), "1 / " + steps[1].str());

  const std::string before = readWholeFile(file("before.txt"));
  EXPECT_EQ(before.substr(0, 21), "JD KD 2S 4C 3S 6D 6S\n");
  EXPECT_EQ(readWholeFile(file("after.txt")), before) << "the game it came from is unchanged";
}

}  // namespace
