/*
 * Shows the statistics page for one kind of game and one calendar month. The header is built
 * first, because the body's height is what the header leaves free; the body is then laid out from
 * top to bottom, figures before charts, each part starting where the last one ended. Changing the
 * kind, the month or the window size, or resetting the record, updates the page's state and then
 * calls rebuild(), which throws the old body away instead of patching it. The numbers come from
 * the shared GameStatsFile record, which only a confirmed reset changes here.
 */
#include "stats/StatsScene.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "shell/LocalizableUtil.h"
#include "stats/DailyDeal.h"
#include "stats/GameStatsFile.h"
#include "stats/StatsCharts.h"
#include "widgets/ConfirmLayer.h"
#include "widgets/WidgetKit.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr float kDesignWidth = 1440;
constexpr float kSidePadding = 50;
constexpr Color kCardBackground{255, 255, 255, 255};
constexpr Color kValueColour{51, 51, 51, 255};
constexpr Color kCaptionColour{120, 120, 120, 255};
constexpr Color kSectionColour{75, 196, 185, 255};

// The order is used twice: the arrows step through it, and the win-rate bars follow it from left
// to right without StatsAll.
const int kCategories[] = {StatsAll,   StatsEasy,   StatsNormal,   StatsHard,  StatsExpert,
                           StatsMaster, StatsRandom, StatsNumbered, StatsStage, StatsDaily};

// An unknown category falls to the default and reads as "all games", matching what showCategory()
// does with one.
const char* categoryKey(int category) {
  switch (category) {
    case StatsEasy: return "SETTING_LEVEL_VALUE_EASY";
    case StatsNormal: return "SETTING_LEVEL_VALUE_NORMAL";
    case StatsHard: return "SETTING_LEVEL_VALUE_HARD";
    case StatsExpert: return "SETTING_LEVEL_VALUE_EXPERT";
    case StatsMaster: return "SETTING_LEVEL_VALUE_MASTER";
    case StatsRandom: return "SETTING_LEVEL_VALUE_RANDOM";
    case StatsNumbered: return "NEW_GAME_MENU_WINDOWS_FC";
    case StatsStage: return "STATS_STAGES";
    case StatsDaily: return "NEW_GAME_MENU_DAILY";
    default: return "STATS_ALL_GAMES";
  }
}

// The short names under the win-rate bars.
const char* barKey(int category) {
  // Only kinds whose full name differs from the bar's need a case; the levels share their key with
  // the selector.
  switch (category) {
    case StatsRandom: return "STATS_BAR_RANDOM";
    case StatsNumbered: return "STATS_BAR_NUMBERED";
    case StatsStage: return "STATS_BAR_STAGES";
    case StatsDaily: return "STATS_BAR_DAILY";
    default: return categoryKey(category);
  }
}

// Carries no data: the dialog takes a context object and hands one back, and the callbacks below
// ignore it.
struct DialogContext : RefCounted {};

}  // namespace

Ref<Scene> StatsScene::createScene() {
  auto page = makeRef<StatsScene>();
  // A page that fails to start yields a plain empty scene, so the caller gets a scene object in
  // both cases.
  if (!page->init()) return makeRef<Scene>();
  return makePageScene(page);
}

// Accepts the page itself or a scene holding it as a direct child; deeper nodes are not searched.
// Null gives null.
StatsScene* StatsScene::findIn(Node* scene) {
  if (scene == nullptr) return nullptr;
  if (auto* page = dynamic_cast<StatsScene*>(scene)) return page;
  for (const auto& child : scene->children()) {
    if (auto* page = dynamic_cast<StatsScene*>(child.get())) return page;
  }
  return nullptr;
}

// A key without a text is shown as the key itself, so a missing translation stays visible instead
// of leaving a blank.
std::string StatsScene::localized(const std::string& key) const {
  const std::string text = LocalizableUtil::getInstance()->getStringForKey(key);
  return text.empty() ? key : text;
}

std::string StatsScene::categoryName(int category) const { return localized(categoryKey(category)); }

bool StatsScene::init() {
  if (!SceneBase2::init(SceneSwitchSlideFromLeft)) return false;
  setName("statistics");
  const Size visible = Engine::current()->visibleSize();
  // Only shrinks: a window 720 wide gives 0.5, one 2000 wide stays at 1. The scale and the dates
  // must be set before rebuild(), which lays the body out from them.
  scale_ = visible.width < kDesignWidth ? visible.width / kDesignWidth : 1.0f;
  today_ = localDayNumber(std::time(nullptr));
  // Drops the day, so 20261224 opens the calendar on 202612.
  month_ = today_ / 100;
  if (!buildHeader()) return false;
  rebuild();
  return true;
}

bool StatsScene::buildHeader() {
  const Size visible = Engine::current()->visibleSize();
  // The button runs the same goback() as a touch would, and passes Ended to stand for a finished
  // tap.
  header_ = PageHeaderLayer::createHeader([this] { goback(this, TouchPhase::Ended); }, localized("STATS_TITLE"));
  if (!header_) return false;
  header_->setName("statsheader");
  header_->setPosition(0, visible.height - header_->contentSize().height);
  // Above the body, which is added at 1, and below the reset dialog at 10.
  addChild(header_, 4);
  // The reset button is optional: without it the page still opens.
  if (TextButton* reset = header_->AddRightTextButton(localized("STATS_RESET"), [this](Node*) { askReset(); })) {
    reset->setName("reset");
  }
  return true;
}

void StatsScene::visibleSizeDidChange() {
  stretchToVisibleSize();
  // The header is as wide as the window it was made for, and the body's scale follows the width.
  const Size visible = Engine::current()->visibleSize();
  scale_ = visible.width < kDesignWidth ? visible.width / kDesignWidth : 1.0f;
  // The old header has to go first, since buildHeader() adds a new child and overwrites header_.
  // The body follows only if that worked, because rebuild() reads the new header's height.
  if (header_) header_->removeFromParent();
  if (buildHeader()) rebuild();
}

void StatsScene::showCategory(int category) {
  // Keeps category_ a value the totals can be asked for; anything else becomes "all games".
  category_ = isStatsCategory(category) ? category : StatsAll;
  rebuild();
}

// Wraps at both ends. From index 0 with delta -1 the remainder is -1, adding the count of 10 gives
// 9, the last kind; from 9 with +1 it comes back to 0. A category not in the list would count as
// index 0.
void StatsScene::stepCategory(int delta) {
  const int count = static_cast<int>(std::size(kCategories));
  int index = 0;
  for (int i = 0; i < count; ++i) {
    if (kCategories[i] == category_) index = i;
  }
  showCategory(kCategories[((index + delta) % count + count) % count]);
}

// Works with months 0 to 11 so that division carries into the year. 202612 plus 1: month 11 + 1 =
// 12 adds one year and leaves 0, giving 202701. 202701 minus 1: month -1 takes (-1 - 11) / 12 = -1
// year and becomes 11, giving 202612. The extra -11 is needed because integer division rounds
// towards zero.
void StatsScene::stepMonth(int delta) {
  int year = month_ / 100;
  int month = month_ % 100 - 1 + delta;
  year += month >= 0 ? month / 12 : (month - 11) / 12;
  month = ((month % 12) + 12) % 12;
  month_ = year * 100 + month + 1;
  rebuild();
}

void StatsScene::rebuild() {
  if (body_) body_->removeFromParent();
  // The entries refer to labels of the body just removed; keeping them would make figure() answer
  // with old values.
  figures_.clear();
  const Size visible = Engine::current()->visibleSize();
  // The body is laid out for a 1440 wide screen and shrunk on narrower ones; it hangs from the
  // header's foot, centred.
  body_ = Node::create();
  body_->setName("statsbody");
  // Divided by the scale because the body is shrunk afterwards: at 0.5, a free height of 1000 is
  // laid out as 2000 units and shows as 1000 again.
  const float bodyHeight = (visible.height - header_->contentSize().height) / scale_;
  body_->setContentSize({kDesignWidth, bodyHeight});
  body_->setAnchorPoint({0.5f, 0});
  body_->setScale(scale_);
  body_->setPosition(visible.width / 2, 0);
  addChild(body_, 1);
  buildFigures(bodyHeight);
}

// Returns the text as displayed, looked up by its untranslated key such as "STATS_WON"; an unknown
// key gives an empty string.
std::string StatsScene::figure(const std::string& key) const {
  for (const auto& [caption, label] : figures_) {
    if (caption == key) return label->text();
  }
  return {};
}

// Here top is the body's full height, and positions are worked out downwards from it.
void StatsScene::buildFigures(float top) {
  const GameStats& stats = GameStatsFile::shared().stats();
  const CategoryStats& totals = stats.totals(category_);

  // The kind of game, between its arrows.
  const float selectorHeight = 130;
  const float selectorY = top - 30 - selectorHeight / 2;
  auto name = Label::create(categoryName(category_), 60, kValueColour);
  name->setName("category");
  name->setBold(true);
  name->setPosition(kDesignWidth / 2, selectorY);
  body_->addChild(name, 1);
  // The loop value is both the side of the screen and the step handed to stepCategory().
  for (int side : {-1, 1}) {
    auto arrow = TextButton::createButton({160, selectorHeight}, side < 0 ? "<" : ">", {0, 0, 0, 0}, kSectionColour,
                                          80, [this, side](Node*) { stepCategory(side); });
    arrow->setName(side < 0 ? "previouskind" : "nextkind");
    arrow->setPosition(side < 0 ? kSidePadding + 80 : kDesignWidth - kSidePadding - 80, selectorY);
    body_->addChild(arrow, 1);
  }

  struct Figure {
    const char* key;
    std::string value;
  };
  // Best time and averages are taken from won games, so without a win they show a dash instead of
  // a zero that would look like a result.
  const bool any = totals.won > 0;
  // The order is the layout: the first five fill the upper row, the rest the lower one.
  const Figure figures[] = {
      {"STATS_PLAYED", fmt::format("{}", totals.played)},
      {"STATS_WON", fmt::format("{}", totals.won)},
      {"STATS_WIN_RATE", fmt::format("{}%", totals.winPercent())},
      {"STATS_HINTS", fmt::format("{}", totals.hints)},
      {"STATS_STREAK", fmt::format("{}", totals.currentStreak)},
      {"STATS_BEST_STREAK", fmt::format("{}", totals.bestStreak)},
      {"STATS_BEST_TIME", any ? formatStatsTime(totals.bestSeconds) : "-"},
      {"STATS_AVERAGE_TIME", any ? formatStatsTime(totals.averageSeconds()) : "-"},
      {"STATS_AVERAGE_MOVES", any ? fmt::format("{}", totals.averageMoves()) : "-"},
      {"STATS_ASSISTED", fmt::format("{}", totals.assistedWins)},
  };
  // Two rows of five on a white card.
  const float cardTop = selectorY - selectorHeight / 2 - 10;
  const float cellWidth = (kDesignWidth - 2 * kSidePadding) / 5;
  const float cellHeight = 170;
  auto card = ColorLayer::create(kCardBackground, {kDesignWidth - 2 * kSidePadding, 2 * cellHeight + 20});
  card->setName("figures");
  card->setPosition(kSidePadding, cardTop - 2 * cellHeight - 20);
  body_->addChild(card, 0);
  for (std::size_t i = 0; i < std::size(figures); ++i) {
    // Column is i % 5 and row is i / 5. Cells are 1340 / 5 = 268 wide, so the eighth figure (i =
    // 7) lands in column 2, row 1, at x = 50 + 268 * 2.5 = 720, the middle of the body.
    const float cx = kSidePadding + cellWidth * (i % 5 + 0.5f);
    const float cy = cardTop - 10 - cellHeight * (i / 5 + 0.5f);
    auto value = Label::create(figures[i].value, 62, kValueColour);
    value->setName(std::string("value.") + figures[i].key);
    value->setBold(true);
    value->setPosition(cx, cy + 28);
    body_->addChild(value, 1);
    auto caption = Label::create(localized(figures[i].key), 32, kCaptionColour);
    caption->setName(std::string("caption.") + figures[i].key);
    caption->setAlignment(HAlign::Centre);
    caption->setWrapWidth(cellWidth - 16);
    caption->setPosition(cx, cy - 42);
    // Measured after wrapping, since a long translation grows in height and not in width; it is
    // then shrunk to 90 to stay within its cell.
    if (caption->contentSize().height > 90) caption->setScale(90 / caption->contentSize().height);
    body_->addChild(caption, 1);
    figures_.emplace_back(figures[i].key, value);
  }
  // Passes on the card's lower edge, where the charts begin.
  buildCharts(cardTop - 2 * cellHeight - 20);
}

void StatsScene::buildCharts(float top) {
  const GameStats& stats = GameStatsFile::shared().stats();
  const float width = kDesignWidth - 2 * kSidePadding;
  // Here y is the middle of the title row, which lets the colour key and the month arrows line up
  // with a title by using the same y.
  auto section = [&](const std::string& key, float y) {
    auto title = Label::create(localized(key), 42, kSectionColour);
    title->setBold(true);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(kSidePadding, y);
    body_->addChild(title, 1);
    return title;
  };

  // The last games of the kind on show (all of them for "all games").
  float y = top - 55;
  section("STATS_RECENT_CHART", y);
  std::vector<PlayedGame> games;
  // The recent list mixes all kinds, so a single kind may show fewer bars here than its games
  // played.
  for (const PlayedGame& game : stats.recent()) {
    if (category_ == StatsAll || game.category == category_) games.push_back(game);
  }
  const float recentHeight = 380;
  recent_ = RecentGamesChart::create({width, recentHeight}, games, localized("STATS_NO_GAMES"));
  recent_->setName("recentchart");
  recent_->setPosition(kSidePadding, y - 40 - recentHeight);
  body_->addChild(recent_, 1);
  // The colours' meaning, in the chart's title row.
  float keyX = kDesignWidth - kSidePadding;
  // Placed from the right edge leftwards, each label before its swatch, so the list runs backwards
  // and the row reads won, lost, abandoned. Measuring each label keeps the spacing right in every
  // language.
  for (const auto& [key, colour] : {std::pair{"STATS_KEY_ABANDONED", kChartAbandoned},
                                    std::pair{"STATS_KEY_LOST", kChartLost}, std::pair{"STATS_KEY_WON", kChartWon}}) {
    auto label = Label::create(localized(key), 30, kCaptionColour);
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(keyX, y);
    body_->addChild(label, 1);
    keyX -= label->contentSize().width + 12;
    auto swatch = ColorLayer::create(colour, {30, 30});
    swatch->setPosition(keyX - 30, y - 15);
    body_->addChild(swatch, 1);
    keyX -= 30 + 36;
  }

  y = recent_->position().y - 60;
  section("STATS_LEVEL_CHART", y);
  std::vector<WinRateChart::Entry> entries;
  // Does not depend on category_: the chart compares the kinds with each other whichever one is
  // selected.
  for (int category : kCategories) {
    if (category == StatsAll) continue;
    const CategoryStats& totals = stats.totals(category);
    entries.push_back({localized(barKey(category)), totals.played, totals.winPercent()});
  }
  const float rateHeight = 330;
  rates_ = WinRateChart::create({width, rateHeight}, entries);
  rates_->setName("ratechart");
  rates_->setPosition(kSidePadding, y - 40 - rateHeight);
  body_->addChild(rates_, 1);

  // The deal of the day: a month, its streak, arrows to other months.
  y = rates_->position().y - 60;
  section("STATS_CALENDAR", y);
  auto monthLabel = Label::create(fmt::format("{}-{:02}", month_ / 100, month_ % 100), 40, kValueColour);
  monthLabel->setName("month");
  monthLabel->setPosition(kDesignWidth / 2 + 170, y);
  body_->addChild(monthLabel, 1);
  // The arrows sit 170 to either side of the month label, at x = 720 and 1060.
  for (int side : {-1, 1}) {
    auto arrow = TextButton::createButton({110, 80}, side < 0 ? "<" : ">", {0, 0, 0, 0}, kSectionColour, 56,
                                          [this, side](Node*) { stepMonth(side); });
    arrow->setName(side < 0 ? "previousmonth" : "nextmonth");
    arrow->setPosition(kDesignWidth / 2 + 170 + side * 170, y);
    body_->addChild(arrow, 1);
  }
  auto streak = Label::create(fmt::format("{}{}   {}{}", localized("STATS_DAILY_STREAK"), stats.dailyStreak(today_),
                                          localized("STATS_BEST_STREAK_SHORT"), stats.bestDailyStreak()),
                              34, kCaptionColour);
  streak->setName("dailystreak");
  streak->setAnchorPoint({1, 0.5f});
  streak->setPosition(kDesignWidth - kSidePadding, y - 60);
  body_->addChild(streak, 1);
  // Takes the height left under the title and streak rows, less a margin of 30, but at least 300.
  // With y at 800 that is 680, and the width becomes 680 * 1.6 = 1088; the full 1340 is the limit
  // for taller windows.
  const float calendarHeight = std::max(300.0f, y - 90 - 30);
  calendar_ = DailyCalendar::create({std::min(width, calendarHeight * 1.6f), calendarHeight}, month_, stats, today_,
                                    localized("STATS_WEEKDAYS"));
  calendar_->setName("calendar");
  calendar_->setPosition((kDesignWidth - calendar_->contentSize().width) / 2, y - 90 - calendarHeight);
  body_->addChild(calendar_, 1);
}

// Only asks. The page passes itself as the receiver of the answer, and nothing is erased until
// didDialogOKClicked() is called.
void StatsScene::askReset() {
  auto dialog = ConfirmLayer::create("", localized("STATS_RESET_CONFIRM"), localized("STATS_RESET"), this,
                                     makeRef<DialogContext>());
  if (!dialog) return;
  if (TextButton* ok = dialog->okButton()) ok->setName("confirmreset");
  addChild(dialog, 10, kDialogTag);
}

void StatsScene::resetNow() {
  GameStatsFile& record = GameStatsFile::shared();
  record.stats().reset();
  // Saved straight after the reset so the file follows the memory. The result is not needed: after
  // a failed write the emptied record stays in memory and goes out with the next save.
  record.save();
  rebuild();
}

void StatsScene::onKeyReleased(int keyCode) {
  // With a dialog open the arrow keys go to the base class like any other key, so the page behind
  // a question does not change.
  if (openDialog() == nullptr && (keyCode == keys::kLeft || keyCode == keys::kRight)) {
    stepCategory(keyCode == keys::kLeft ? -1 : 1);
    return;
  }
  SceneBase2::onKeyReleased(keyCode);
}

void StatsScene::didDialogOKClicked(RefCounted*) { resetNow(); }

// Declining needs no work, as the record has not been touched yet.
void StatsScene::didDialogExitClicked(RefCounted*) {}

}  // namespace vorlane
