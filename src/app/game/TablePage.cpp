/*
 * Shows a card board under a header label and connects it to the rest of the program. The
 * constructor hands the board its settings, deal source, images, texts and sounds as options, and
 * itself as the delegate that receives move counts and results. createScene then starts the first
 * deal, which needs the finished page. The script commands look up the running page each time they
 * run, so they serve the play page as well as this one.
 */
#include "app/game/TablePage.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "play/PlayScene.h"
#include "shell/AppParam.h"
#include "shell/AudioHelper.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"
#include "storage/StoreSettings.h"
#include "table/LayoutText.h"
#include "table/view/NumberedDeals.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr const char* kBoardChangedNotification = "KNotificationBoardChanged";

// Boards are given a pointer to this object, so it has to outlive them; a function-local static
// lasts until the program ends.
const StoreTableSettings& storeSettings() {
    static const StoreTableSettings settings;
    return settings;
}

// The largest board that keeps the cell row and all 20 column slots on the page: the card
// width is 0.11875 of the board's width, and the slots take 2 card heights, the 40-unit gap
// and 19 steps of 92/174 of a card width.
float fittingBoardWidth(float height) {
    // Solves the column height for the card width, a card being 244/174 as high as it is wide. The
    // factor is 2236/174, about 12.85, so a height of 1760 gives cards about 133.8 wide and a
    // board about 1127 wide.
    const float perCardWidth = 2 * 244.0f / 174 + 19 * 92.0f / 174;
    const float cardWidth = (height - 40) / perCardWidth;
    return cardWidth / ((1 - 72.0f / 1440) / 8);
}

TablePage* runningTablePage(Engine& engine) { return dynamic_cast<TablePage*>(engine.runningPage()); }

// The script commands work on whichever table is showing: the play page's or this page's.
BoardLayer* runningBoard(Engine& engine) {
    // This page is asked first; when neither page is running the answer is null, which the
    // commands report as a missing table.
    if (TablePage* page = runningTablePage(engine)) return page->board();
    if (PlayScene* play = PlayScene::findIn(engine.runningPage())) return play->board();
    return nullptr;
}

bool dealOnRunningPage(Engine& engine, int number) {
    if (TablePage* page = runningTablePage(engine)) return page->deal(number);
    if (PlayScene* play = PlayScene::findIn(engine.runningPage())) return play->dealForScript(number);
    return false;
}

// A deal number written out in decimal digits and nothing else: "1e3" or "7.0" name no deal.
std::optional<int> parseDealNumber(const char* text) {
    // strtol would skip leading spaces and take a sign, so the first character must already be a
    // digit. "+5" and " 5" are refused here, while "007" passes and means 7.
    if (text == nullptr || *text < '0' || *text > '9') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    // Where long has 32 bits, a number that is too large shows up in errno; where it has 64, the
    // comparison with 2147483647 catches it. `*end` refuses trailing text such as the "e3" of
    // "1e3".
    if (errno != 0 || *end != '\0' || number < 1 || number > 2147483647L) return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace

Ref<TablePage> TablePage::createScene() {
    auto page = makeRef<TablePage>();
    std::string error;
    const std::optional<int> chosen = dealFromEnvironment(error);
    // An unusable value is logged and the page still opens, with deal 1.
    if (!error.empty()) logError(error);
    page->deal(chosen.value_or(1));
    return page;
}

TablePage::TablePage() {
    setName("table");
    const Size visible = Engine::current()->visibleSize();
    showBackground();

    const float height = visible.height - kHeaderHeight;
    // On a wide page the height sets the limit and the board is centred; on a narrow one the board
    // takes the full width.
    const float width = std::min(visible.width, fittingBoardWidth(height));
    BoardLayerOptions options;
    options.settings = &storeSettings();
    options.dealSource = numberedDeal;
    options.imagePath = getImagePathWidthName;
    // A key without a translation is shown as itself rather than as an empty text.
    options.textLookup = [](const std::string& key) {
        std::string text = LocalizableUtil::getInstance()->getStringForKey(key);
        return text.empty() ? key : text;
    };
    options.playSound = [](const char* name) { AudioHelper::sharedInstance()->playSound(name); };
    // English words are longer: its buttons are wider.
    options.alertButtonWidth = currentLanguage() == 2 ? 400 : 300;
    options.autoMoveTiming = {[] { return AppParam::getInstance()->getAutoMoveTime(); },
                              [] { AppParam::getInstance()->setShortAutoMoveTime(); },
                              [] { AppParam::getInstance()->setStandardAutoMoveTime(); }};
    // `moves_` is still null while the board is being created, which is why the delegate methods
    // test it before use.
    board_ = BoardLayer::create({(visible.width - width) / 2, 0}, {width, height}, this, options);
    addChild(board_, 1);

    moves_ = Label::create("Moves: 0", 64, {255, 255, 255, 255});
    moves_->setName("moves");
    moves_->setPosition(visible.width / 2, visible.height - kHeaderHeight / 2);
    addChild(moves_, 2);

    // The callback captures `this`, so the observer must be removed before the page goes away;
    // cleanup does that.
    Engine::current()->notifications().addObserver(this, kBoardChangedNotification,
                                                   [this](const Notification&) { showBackground(); });

    // The back key on the only page ends the program, as popping the last page does.
    auto keys = KeyListener::create();
    keys->onKeyReleased = [](int code) {
        if (code == engine::keys::kBack) Engine::current()->pages().pop();
    };
    addKeyListener(keys);
}

void TablePage::cleanup() {
    // The engine may already be gone when the page is cleaned up, hence the test.
    if (Engine* engine = Engine::current()) engine->notifications().removeAllObservers(this);
    Scene::cleanup();
}

void TablePage::showBackground() {
    const int theme = FcUserDefault::read(prefs::kThemeBackgroundType);
    // Stored types 0 to 4 select back1.png to back5.png; a value outside that range, such as 7,
    // falls back to back1.png.
    const std::string file =
        getImagePathWidthName("back" + std::to_string(theme >= 0 && theme <= 4 ? theme + 1 : 1) + ".png");
    // Runs again on each board change, so the old picture is taken off first. If the new one
    // cannot be created, the page goes on without a background.
    if (background_) background_->removeFromParent();
    background_ = Sprite::create(file);
    if (!background_) return;
    // Cover the page whatever its shape, cutting off what does not fit.
    const Size visible = Engine::current()->visibleSize();
    const Size picture = background_->contentSize();
    if (picture.width > 0 && picture.height > 0) {
        // The larger ratio wins: a 1000 x 2000 picture on a 1440 x 2560 page is scaled by 1.44,
        // not 1.28, to 1440 x 2880, and 320 units of height are cut off.
        background_->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
    }
    background_->setPosition(visible.width / 2, visible.height / 2);
    background_->setName("background");
    // Layer 0 keeps a replaced background below the board at 1 and the label at 2, although it is
    // added after them.
    addChild(background_, 0);
}

bool TablePage::deal(int number) {
    if (!board_) return false;
    const LoadResult result = board_->model().updateBoardWith(FeatureWindowsFreeCell, number, true);
    if (!result.startedPlay()) logError("deal " + std::to_string(number) + ": " + result.message);
    return result.startedPlay();
}

// Unset and empty both mean no choice and leave `error` alone. As `error` is not cleared here,
// pass it in empty to tell a bad value from a missing one.
std::optional<int> TablePage::dealFromEnvironment(std::string& error) {
    const char* value = std::getenv("VORLANE_DEAL");
    if (value == nullptr || *value == '\0') return std::nullopt;
    const std::optional<int> number = parseDealNumber(value);
    if (!number) {
        error = std::string("VORLANE_DEAL: '") + value + "' is not a deal number from 1 to 2147483647; dealing deal 1";
    }
    return number;
}

void TablePage::addScriptCommands(ScriptCommands& commands) {
    commands.add("deal", {[](const ScriptLine& line) -> std::string {
                              if (line.args.size() != 1 || !parseDealNumber(line.args[0].c_str())) {
                                  return "'deal' takes one deal number from 1 to 2147483647";
                              }
                              return {};
                          },
                          [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                              if (runningBoard(ctx.engine) == nullptr) {
                                  return ScriptStep::failed("deal: the card table is not showing");
                              }
                              // Dereferencing the parsed number relies on the check above having
                              // accepted the same argument.
                              if (!dealOnRunningPage(ctx.engine, *parseDealNumber(line.args[0].c_str()))) {
                                  return ScriptStep::failed("deal: no deal numbered " + line.args[0]);
                              }
                              return ScriptStep::done();
                          }});
    commands.add("layout", {[](const ScriptLine& line) -> std::string {
                                return line.args.size() == 1 ? std::string() : "'layout' takes one file name";
                            },
                            [](ScriptContext& ctx, const ScriptLine& line, ScriptLineState&) {
                                BoardLayer* board = runningBoard(ctx.engine);
                                if (board == nullptr) return ScriptStep::failed("layout: the card table is not showing");
                                Endgame layout;
                                board->model().getEndgamesFromBoard(layout);
                                std::ofstream out(line.args[0], std::ios::binary | std::ios::trunc);
                                out << formatLayoutText(layout);
                                // Closing flushes what is still buffered, so the test below also
                                // sees a failed last write. A file that could not be opened leaves
                                // the stream failed too.
                                out.close();
                                if (!out) return ScriptStep::failed(line.args[0] + ": cannot be written");
                                return ScriptStep::done();
                            }});
}

void TablePage::requestShowNotifyDlgWithText(const std::string& text) { logDebug("notice: " + text); }
void TablePage::showOrHideThinkingLabel(bool) {}
// `over` is not looked at; a type other than GameOverWin reads as no moves left. The text stays
// until the next count replaces it.
void TablePage::notifyGameWinToMainPage(bool, GameOverType type) {
    if (moves_) moves_->setText(type == GameOverWin ? "You won!" : "No moves left");
}
void TablePage::updateMoveNumLabel(int moves) {
    if (moves_) moves_->setText("Moves: " + std::to_string(moves));
}
// Takes the finished text, so the caller supplies the wording that updateMoveNumLabel adds by
// itself.
void TablePage::updateMoveNumberLabel(const std::string& text) {
    if (moves_) moves_->setText(text);
}
void TablePage::showOrHideToolbar() {}

}  // namespace vorlane
