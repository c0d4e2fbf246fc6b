// The board layer on the engine's virtual clock: the deal, moves landing only when their
// flights end, taps, drags, refusals, the wrong-move alert and the automatic foundation chain.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/services/PreferenceStore.h"
#include "storage/FcUserDefault.h"
#include "storage/StoreSettings.h"
#include "table/LayoutText.h"
#include "table/PlayPageEventDelegate.h"
#include "table/TableSettings.h"
#include "table/view/AlertView.h"
#include "table/view/BoardLayer.h"

namespace vorlane {
namespace {

using namespace engine;

// Every picture is a card-sized stand-in, so the board lays out as with the real art.
class CardPictures : public TextureSource {
    // 348 by 488 fixes the size of each face. Card scaling is computed from it: the court style
    // test expects a face scale of the card width divided by 348.
    struct Picture : Texture {
        explicit Picture(std::string path) : Texture(std::move(path), 348, 488) {}
    };

public:
    // Makes a new texture on each call and accepts any path, so a picture counts as present even
    // when no such file exists. The path stays readable on the texture.
    Ref<Texture> texture(const std::string& fullPath) override { return makeRef<Picture>(fullPath); }
    // Calls `done` before returning, so a face is in place as soon as the board asks for it and no
    // test has to advance the clock for loading.
    void loadAsync(const std::string& fullPath, Loaded done) override { done(texture(fullPath)); }
    void forget(const std::string&) override {}
};

// Records what the board reports to the page. The three counters are the ones tests read; the
// other callbacks are empty because the interface requires them.
struct CountingDelegate final : PlayPageEventDelegate {
    int toolbarToggles = 0;
    // Starts at -1 so that a callback that never came can be told apart from a reported count of
    // 0.
    int lastMoveCount = -1;
    int wins = 0;
    void requestShowNotifyDlgWithText(const std::string&) override {}
    void showOrHideThinkingLabel(bool) override {}
    // The comparison adds 1 for GameOverWin and 0 for another ending, so a lost game does not
    // raise the count. The bool is ignored.
    void notifyGameWinToMainPage(bool, GameOverType type) override { wins += type == GameOverWin; }
    void updateMoveNumLabel(int moves) override { lastMoveCount = moves; }
    void updateMoveNumberLabel(const std::string&) override {}
    void showOrHideToolbar() override { ++toolbarToggles; }
};

// Uses EXPECT because the function returns a value, which gtest's ASSERT macros do not allow. A
// layout that fails to parse therefore marks the test failed but still goes on with whatever was
// parsed.
Endgame layoutOf(const std::string& text) {
    LayoutTextResult parsed = parseLayoutText(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.layout;
}

// Every nine home; the queen of spades may go onto the king of hearts (column 1 to column 0)
// and into no other column. Once it has, the automatic moves clear the table.
const char* kEndgame =
    "KH\nQS\nKS QD\nKD JC\nKC QH JS\nTH TC\nTD TS\nQC JH JD\n-- -- -- --\n9H 9C 9D 9S\n";

// Members are destroyed in reverse order of declaration, so the board and the page go first and
// the engine last. Keep `engine_` at the top: the pictures, the store and the nodes are all used
// together with it.
class BoardLayerTest : public ::testing::Test {
protected:
    // The page must be running before a board is added, since touches and time reach nodes through
    // the engine. The preference store is a global hook, pointed here at a store that belongs to
    // this one test.
    BoardLayerTest() {
        engine_.setFrameSize(1440, 2560);
        engine_.setTextureSource(&pictures_);
        page_ = Scene::create();
        engine_.pages().run(page_);
        FcUserDefault::useStore(&store_);
    }
    // Unhooks the global store while `store_` still exists. Without this the next test could read
    // preferences through a pointer to a destroyed member.
    ~BoardLayerTest() override { FcUserDefault::useStore(nullptr); }

    // The board keeps using the settings after this call, so the caller passes an object and not a
    // copy. A second call replaces `board_` but leaves the earlier board on the page, so a test
    // that calls it twice must remove the old one first.
    void makeBoard(const TableSettings* settings) {
        BoardLayerOptions options;
        options.settings = settings;
        options.playSound = [this](const char* name) { sounds_.push_back(name); };
        board_ = BoardLayer::create({0, 0}, {1440, 2400}, &delegate_, options);
        page_->addChild(board_);
    }
    // With `animate` false the cards stand at their places at once and input is open, so a test
    // can touch them without advancing the clock. The ASSERT leaves only this helper: after a
    // failure the calling test still runs on.
    void load(const char* text, bool animate = false) {
        const Endgame layout = layoutOf(text);
        ASSERT_TRUE(board_->model().updateBoardWith(FeatureNormal, layout, layout, {}, animate).startedPlay());
    }
    Card* card(CardSuit s, CardRank r) { return board_->model().getCardFromDecks(s, r); }
    CardNode* node(CardSuit s, CardRank r) { return board_->nodeFor(card(s, r)); }
    static Point centreOf(const TableRect& rect) { return {rect.center().x, rect.center().y}; }
    // A resting card node's position equals this corner of its rectangle, not the centre. Touches
    // aim at centreOf, positions are compared with cornerOf.
    static Point cornerOf(const TableRect& rect) { return {rect.x, rect.y}; }
    // Reads the model and not the nodes, so comparing two of these texts shows whether the game
    // changed, whatever is flying on the screen.
    std::string layoutText() const {
        Endgame layout;
        board_->model().getEndgamesFromBoard(layout);
        return formatLayoutText(layout);
    }
    // Sends a midpoint before the end point so the board sees movement on the way, as from a
    // finger. The clock stands still throughout, so whatever the release starts is still at its
    // beginning when this returns.
    void drag(Point from, Point to) {
        engine_.touchBegan(from);
        engine_.touchMoved({(from.x + to.x) / 2, (from.y + to.y) / 2});
        engine_.touchMoved(to);
        engine_.touchEnded(to);
    }
    // Down and up fall at one point and one instant of virtual time. Two taps in a row are
    // therefore zero seconds apart unless the test advances the clock between them.
    void tap(Point at) {
        engine_.touchBegan(at);
        engine_.touchEnded(at);
    }
    // The banner is a child of the page, not of the board, so taking the board away does not take
    // the alert with it.
    bool alertShown() const { return page_->childByName("alert") != nullptr; }

    Engine engine_;
    CardPictures pictures_;
    PreferenceStore store_;
    Ref<Scene> page_;
    CountingDelegate delegate_;
    MemoryTableSettings settings_;
    Ref<BoardLayer> board_;
    std::vector<std::string> sounds_;
};

// Looks at the cards before any time passes, then on both sides of the last landing: input is
// still shut at 0.5 s and open at 0.7 s.
TEST_F(BoardLayerTest, DealFliesEveryCardFromOnePointAndTakesInputOnlyOnceTheLastLands) {
    makeBoard(&settings_);
    // All 52 cards in eight columns, four of seven and four of six, with nothing in the free cells
    // or at home, so every card has to fly.
    const Endgame deal = layoutOf(
        "AH 2H 3H 4H 5H 6H 7H\n8H 9H TH JH QH KH AC\n2C 3C 4C 5C 6C 7C 8C\n9C TC JC QC KC AD 2D\n"
        "3D 4D 5D 6D 7D 8D\n9D TD JD QD KD AS\n2S 3S 4S 5S 6S 7S\n8S 9S TS JS QS KS\n");
    ASSERT_TRUE(board_->model().updateBoardWith(FeatureNormal, deal, deal, {}, true).startedPlay());
    const float f = board_->util().cardWidth();
    for (Card* c : board_->model().dealList()) {
        // The start point is the middle of the 1440 wide board. A node is placed by its corner, so
        // half a card width is taken off 720 to centre the card there.
        EXPECT_EQ(board_->nodeFor(c)->position(), (Point{720 - f / 2, 400})) << c->code();
    }
    EXPECT_FALSE(board_->model().inputEnabled());
    engine_.advance(0.5);
    EXPECT_FALSE(board_->model().inputEnabled()) << "cards still fly";
    engine_.advance(0.2);
    EXPECT_TRUE(board_->model().inputEnabled());
    for (Card* c : board_->model().dealList()) {
        CardNode* n = board_->nodeFor(c);
        EXPECT_EQ(n->position(), cornerOf(n->getShowRect())) << c->code();
        // The node's remembered rectangle must also agree with the one worked out from the model's
        // place. The check before it only compares the node with itself.
        EXPECT_EQ(n->getShowRect(), board_->getRectFromLocation(c->place())) << c->code();
    }
    // Each column is drawn bottom card first: a deal keeps the order the cards were placed in.
    const auto& cards = board_->cardLayer()->children();
    // Gives the index of a card's node among the layer's children. Children of equal z order are
    // told apart by this index, so it shows which card was added first.
    auto at = [&](const Card* c) { return std::find(cards.begin(), cards.end(), board_->nodeFor(c)) - cards.begin(); };
    EXPECT_LT(at(card(CardSuitHearts, CardRankAce)), at(card(CardSuitHearts, CardRankTwo)));
}

TEST_F(BoardLayerTest, MoveChangesTheModelOnlyWhenItsFlightLands) {
    // Automatic moves are off so that the queen's move is the only change. With them on, the
    // landing would start the foundation chain and input would not reopen.
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    makeBoard(&settings_);
    load(kEndgame);
    const std::string before = layoutText();
    // The queen is card 0 of column 1 and is to become card 1 of column 0, directly on the king of
    // hearts.
    ASSERT_EQ(board_->model().playMove(TableLocation::column(1, 0), TableLocation::column(0, 1)),
              PlayMoveResult::Started);
    CardNode* queen = node(CardSuitSpades, CardRankQueen);
    EXPECT_EQ(queen->zOrder(), 400) << "a flying card is drawn above the table";
    // Half of the 0.2 s flight. The model must still hold the old layout, so code that reads it
    // during a flight sees the position before the move.
    engine_.advance(0.1);
    EXPECT_EQ(layoutText(), before);
    EXPECT_TRUE(card(CardSuitSpades, CardRankQueen)->place().isEqual(TableLocation::column(1, 0)));
    EXPECT_FALSE(board_->model().inputEnabled());
    engine_.advance(0.15);
    EXPECT_EQ(card(CardSuitSpades, CardRankQueen)->place(), TableLocation::column(0, 1));
    EXPECT_EQ(queen->position(), cornerOf(board_->util().getColumnRect(0, 1)));
    // 301 fits 300 plus the card's index 1 in its column. In column 1 at index 0 the same queen
    // rests at 300, as the refused drop test shows.
    EXPECT_EQ(queen->zOrder(), 301);
    EXPECT_TRUE(board_->model().inputEnabled());
}

// Takes the expected target from the model's own choice instead of a fixed place, so a change in
// how targets are ranked does not break the test.
TEST_F(BoardLayerTest, TapSendsTheCardWhereTheRulesSayAndPlaysTheMoveSound) {
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    makeBoard(&settings_);
    load(kEndgame);
    // A second table on the same layout says where a first tap goes.
    BoardModel twin(TableSize{1440, 2400}, &settings_, nullptr);
    const Endgame layout = layoutOf(kEndgame);
    // The twin gets the same settings and the same layout as the board, because both could
    // influence the choice. It has no view, so nothing there has to fly.
    twin.updateBoardWith(FeatureNormal, layout, layout, {}, false);
    std::vector<Card*> picked;
    twin.selectCardAtLocation(TableLocation::column(1, 0), picked);
    const auto expected = twin.getBestNewLocationForCurrentCards(picked);
    ASSERT_TRUE(expected);

    tap(centreOf(node(CardSuitSpades, CardRankQueen)->getShowRect()));
    engine_.advance(0.3);
    EXPECT_TRUE(card(CardSuitSpades, CardRankQueen)->place().isEqual(*expected));
    // The page hears about the move once it has landed; 0.3 s leaves room for the 0.2 s flight.
    EXPECT_EQ(delegate_.lastMoveCount, 1);
    // Compares the whole list, so a second sound for the same tap would fail as well.
    EXPECT_EQ(sounds_, std::vector<std::string>{"move"});
}

TEST_F(BoardLayerTest, DragOntoALegalColumnMovesTheCard) {
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    makeBoard(&settings_);
    load(kEndgame);
    CardNode* queen = node(CardSuitSpades, CardRankQueen);
    const Point from = centreOf(queen->getShowRect());
    const Point to = centreOf(board_->util().getColumnRect(0, 1));
    engine_.touchBegan(from);
    engine_.touchMoved({from.x - 50, from.y + 10});
    // The touch began at the card's centre, yet the card shifts by just the finger's step, 50 left
    // and 10 up. It keeps the grip and does not jump to put its corner under the finger.
    EXPECT_EQ(queen->position(), (Point{queen->getShowRect().x - 50, queen->getShowRect().y + 10}))
        << "the card follows the finger";
    EXPECT_TRUE(queen->selectFrameShown());
    engine_.touchMoved(to);
    engine_.touchEnded(to);
    // The frame goes at the release, before the card has finished flying; no time has passed here.
    EXPECT_FALSE(queen->selectFrameShown());
    engine_.advance(0.3);
    EXPECT_EQ(card(CardSuitSpades, CardRankQueen)->place(), TableLocation::column(0, 1));
    // One entry, although the finger moved twice: only the drop counts as a move.
    EXPECT_EQ(board_->model().history().size(), 1u);
}

// Runs the same illegal drop with the alert on and then off. Everything except the banner must
// come out the same.
TEST_F(BoardLayerTest, RefusedDropReturnsTheCardAndAlertsOnlyWhenTheSettingIsOn) {
    for (int alertSetting : {1, 0}) {
        SCOPED_TRACE(alertSetting);
        settings_.setIntegerForKey(kSettingAutoToStack, 0);
        settings_.setIntegerForKey(kSettingWrongMoveAlert, alertSetting);
        // Empty on the first round. On the second, the old board has to go or it would take
        // touches along with the new one.
        if (board_) board_->removeFromParent();
        // Loops over a copy because each removal changes the page's own child list. This also
        // clears the banner left from the first round, which would otherwise make alertShown true
        // in the second.
        for (auto& child : std::vector<Ref<Node>>(page_->children())) child->removeFromParent();
        makeBoard(&settings_);
        load(kEndgame);
        const std::string before = layoutText();
        CardNode* queen = node(CardSuitSpades, CardRankQueen);
        const TableRect rest = queen->getShowRect();
        // Onto the jack of clubs in column 3: a queen does not go onto a jack.
        drag(centreOf(rest), centreOf(board_->util().getColumnRect(3, 2)));
        // The card is on its way back, and input stays shut until it is home even though no move
        // was made.
        EXPECT_FALSE(board_->model().inputEnabled());
        engine_.advance(0.25);
        EXPECT_EQ(queen->position(), cornerOf(rest));
        // Back from the raised order of a held or flying card to the order of index 0 in its
        // column.
        EXPECT_EQ(queen->zOrder(), 300);
        EXPECT_EQ(layoutText(), before);
        EXPECT_TRUE(board_->model().history().empty());
        EXPECT_TRUE(board_->model().inputEnabled());
        EXPECT_EQ(alertShown(), alertSetting == 1);
    }
}

// The move obeys the colour and rank rules but is too long: with no free cell and no empty column
// one card can move, and the run has two. That gives a different alert text from a plain illegal
// drop.
TEST_F(BoardLayerTest, RunTooLongForTheFreeCellsFliesBackAndTheBannerCountsItsCards) {
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    // Built by hand and not with makeBoard, because this board needs a text lookup.
    BoardLayerOptions options;
    options.settings = &settings_;
    // The text holds a second %d on purpose. It must survive unchanged, which shows that the text
    // is not handed whole to a printf style function.
    options.textLookup = [](const std::string& key) {
        return key == "ALERT_NO_MORE_EMPTY" ? std::string("cannot move %d cards, 100%d sure") : key;
    };
    board_ = BoardLayer::create({0, 0}, {1440, 2400}, &delegate_, options);
    page_->addChild(board_);
    // Every free cell full and no empty column: one card moves at a time.
    load("KH\nQS\nKS\nKD JC\nKC QH JS\nQD\nJH\nQC JD\nTH TC TD TS\n9H 9C 9D 9S\n");
    const std::string before = layoutText();
    CardNode* queen = node(CardSuitHearts, CardRankQueen);
    const TableRect rest = queen->getShowRect();
    // The queen of hearts and the jack of spades on her, onto the king of spades.
    drag({rest.center().x, rest.maxY() - 20}, {centreOf(board_->util().getColumnRect(2, 1)).x,
                                               board_->util().getColumnRect(2, 1).maxY() - 20});
    engine_.advance(0.25);
    EXPECT_EQ(layoutText(), before);
    EXPECT_EQ(queen->position(), cornerOf(rest));
    ASSERT_TRUE(alertShown());
    const Node* text = page_->childByName("alert")->descendantByName("text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "cannot move 2 cards, 100%d sure") << "only the first placeholder is filled";
}

// A tap on a card with no legal target answers with a shake and a sound, and leaves the history
// empty.
TEST_F(BoardLayerTest, RefusedTapShakesAroundTheRestingPlaceAndEndsThere) {
    // The nine of spades in a cell could go home onto the eight, so with automatic moves on this
    // layout would not stay still.
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    makeBoard(&settings_);
    // Every free cell taken, no red queen on top and no empty column: the jack of spades has
    // nowhere to go.
    load("QD KH\nQH KS\nKD JS\nKC\nTH QS\nTD QC\nJH\nJC\nJD TC TS 9S\n9H 9C 9D 8S\n");
    CardNode* jack = node(CardSuitSpades, CardRankJack);
    const TableRect rest = jack->getShowRect();
    tap(centreOf(rest));
    engine_.advance(0.05);
    // Shortly after the tap the card is 12 to the right of its place. The tolerance allows for
    // rounding in the animation.
    EXPECT_NEAR(jack->position().x, rest.x + 12, 0.01);
    EXPECT_FALSE(board_->model().inputEnabled());
    engine_.advance(0.25);
    EXPECT_EQ(jack->position(), cornerOf(rest));
    EXPECT_TRUE(board_->model().inputEnabled());
    // The refusal has its own sound, and the move sound must not be heard beside it.
    EXPECT_EQ(sounds_, std::vector<std::string>{"invalid"});
    EXPECT_TRUE(board_->model().history().empty());
}

// The move is started and the clock is not advanced, so the tap arrives with the queen in the air
// and card input shut. The toolbar must not depend on that input.
TEST_F(BoardLayerTest, EmptyTableTapTogglesTheToolbarEvenWhileCardsFly) {
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    makeBoard(&settings_);
    load(kEndgame);
    ASSERT_EQ(board_->model().playMove(TableLocation::column(1, 0), TableLocation::column(0, 1)),
              PlayMoveResult::Started);
    tap({720, 200});
    EXPECT_EQ(delegate_.toolbarToggles, 1);
}

// The automatic setting is left untouched here, since the chain relies on its default being on.
TEST_F(BoardLayerTest, AutomaticFoundationMovesFlyOneCardAtATime) {
    makeBoard(&settings_);
    load(kEndgame);
    ASSERT_EQ(board_->model().playMove(TableLocation::column(1, 0), TableLocation::column(0, 1)),
              PlayMoveResult::Started);
    // Sums the four foundations: 36 when the nines are the top cards, 52 when the table is clear.
    auto home = [&] {
        int n = 0;
        for (int s = 0; s < 4; ++s) n += board_->model().getCardNumAtStack(s);
        return n;
    };
    // The queen's own flight. It brings nobody home, so the count is still four times nine.
    engine_.advance(0.2);
    ASSERT_EQ(home(), 36);
    int last = home();
    // Each automatic move is one card and takes 0.2 s; the chain clears the whole table.
    for (int step = 0; step < 16 && home() < 52; ++step) {
        ASSERT_TRUE(board_->model().hasMoveInFlight()) << home() << " cards home\n" << layoutText();
        EXPECT_EQ(board_->model().movingCards().size(), 1u);
        // Stopping at the half shows that a card counts only on landing. The second half lands it
        // and starts the next flight in the same advance, so the loop finds a move in flight
        // again.
        engine_.advance(0.1);
        EXPECT_EQ(home(), last) << "halfway through a flight";
        engine_.advance(0.1);
        EXPECT_EQ(home(), last + 1);
        last = home();
    }
    EXPECT_EQ(home(), 52);
    // The last card reports the win, and exactly once.
    EXPECT_EQ(delegate_.wins, 1);
}

// The second tap is refused as a move but taken as a wish for speed. It changes the time of
// automatic moves, not that of the queen already flying.
TEST_F(BoardLayerTest, DoubleTapShortensTheAutomaticMovesUntilTheNextPlayerMove) {
    makeBoard(&settings_);
    load(kEndgame);
    const Point queen = centreOf(node(CardSuitSpades, CardRankQueen)->getShowRect());
    tap(queen);
    tap(queen);  // arrives while the queen flies: declined, but the chain speeds up
    EXPECT_FLOAT_EQ(board_->autoMoveTime(), BoardLayer::kShortAutoMoveTime);
    // The queen still needs her full 0.2 s. Only after that is the first automatic move in the
    // air.
    engine_.advance(0.2);
    ASSERT_TRUE(board_->model().hasMoveInFlight());
    const int before = board_->model().getCardNumAtStack(CardSuitClubs) + board_->model().getCardNumAtStack(CardSuitSpades) +
                       board_->model().getCardNumAtStack(CardSuitHearts) + board_->model().getCardNumAtStack(CardSuitDiamonds);
    engine_.advance(0.1);
    const int after = board_->model().getCardNumAtStack(CardSuitClubs) + board_->model().getCardNumAtStack(CardSuitSpades) +
                      board_->model().getCardNumAtStack(CardSuitHearts) + board_->model().getCardNumAtStack(CardSuitDiamonds);
    EXPECT_EQ(after, before + 1) << "a shortened automatic move lands in 0.1 s";
}

// Uses settings backed by the preference store, so the banner's button, the saved value and the
// board can be checked as one path.
TEST_F(BoardLayerTest, NoMoreButtonSwitchesAlertsOffForEveryBoard) {
    StoreTableSettings stored;
    // Saved before the board is made and the layout loaded, so no automatic chain gets under way.
    FcUserDefault::save(prefs::kSettingAutoToStack, 0);
    makeBoard(&stored);
    load(kEndgame);
    ASSERT_TRUE(board_->model().wrongMoveAlert());
    drag(centreOf(node(CardSuitSpades, CardRankQueen)->getShowRect()), centreOf(board_->util().getColumnRect(3, 2)));
    ASSERT_TRUE(alertShown());
    engine_.advance(0.3);  // the banner has slid in
    // From the right edge: a margin of 40, the 400 wide close button, a gap of 60, then half of
    // this button. That gives x = 740 and y = 480.
    tap({1440 - 40 - 400 - 60 - 200, 400 + 80});
    EXPECT_FALSE(alertShown());
    EXPECT_EQ(FcUserDefault::read(prefs::kSettingWrongMoveAlert), 0);
    EXPECT_FALSE(board_->model().wrongMoveAlert()) << "the board heard the change";
}

// The same tap at (720, 200) is made with the banner up and after it is closed. The second one
// proves that the spot does toggle the toolbar, so the first really was held back.
TEST_F(BoardLayerTest, AlertSwallowsTouchesUntilClosed) {
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    makeBoard(&settings_);
    load(kEndgame);
    drag(centreOf(node(CardSuitSpades, CardRankQueen)->getShowRect()), centreOf(board_->util().getColumnRect(3, 2)));
    ASSERT_TRUE(alertShown());
    engine_.advance(0.3);
    tap({720, 200});
    EXPECT_EQ(delegate_.toolbarToggles, 0) << "the table behind the banner takes no touch";
    tap({1440 - 40 - 200, 400 + 80});  // close
    EXPECT_FALSE(alertShown());
    // Closing only dismisses the banner. The stored setting keeps its value of 1, unlike after the
    // other button.
    EXPECT_EQ(FcUserDefault::read(prefs::kSettingWrongMoveAlert), 1);
    tap({720, 200});
    EXPECT_EQ(delegate_.toolbarToggles, 1);
}

TEST_F(BoardLayerTest, MovingTheCellsPutsEveryCardAtItsPlacesNewRectangle) {
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    makeBoard(&settings_);
    load("KH\nQS\nKS QD\nKD JC\nKC QH JS\nTH\nTD\nJH QC JD\n-- -- TC --\n9H 9C 9D TS\n");
    // A copy taken before the change, because the node's rectangle is about to be replaced.
    const TableRect before = node(CardSuitClubs, CardRankTen)->getShowRect();
    settings_.setIntegerForKey(kSettingFreeCellIsRight, 0);
    // Writing the setting alone does not move anything here; the board lays out again on the
    // notification. It does so before post returns, so no advance follows.
    engine_.notifications().post(kSettingFreeCellIsRightChanged);
    CardNode* ten = node(CardSuitClubs, CardRankTen);
    EXPECT_EQ(ten->getShowRect(), board_->util().getFreeCellRect(2));
    EXPECT_LT(ten->getShowRect().x, before.x) << "free cells moved to the left";
    // The cards are set down at their new places without a flight.
    EXPECT_EQ(ten->position(), cornerOf(ten->getShowRect()));
    // The foundations make room for the cells, so a card at home has to move its rectangle too.
    EXPECT_EQ(node(CardSuitSpades, CardRankTen)->getShowRect(), board_->util().getStackCellRect(CardSuitSpades));
}

TEST_F(BoardLayerTest, HintCopyFliesFadesAndGoesLeavingTheCardWhereItWas) {
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    makeBoard(&settings_);
    load(kEndgame);
    // Set by hand because the test calls the board directly. The board has to clear it when the
    // copy is gone, which is checked at the end.
    board_->model().setHintPending(true);
    CardNode* queen = node(CardSuitSpades, CardRankQueen);
    const Point rest = queen->position();
    ASSERT_TRUE(board_->moveFadeCardToTargetPos({card(CardSuitSpades, CardRankQueen)}, TableLocation::column(0, 1)));
    Node* ghost = board_->childByName("hint");
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->position(), rest);
    // 0.95 s is just past the landing at 0.9 s, so the copy stands on the target while it fades
    // and the hint still counts as pending.
    engine_.advance(0.95);  // 0.3 s pause, 0.6 s flight
    EXPECT_EQ(ghost->position(), cornerOf(board_->util().getColumnRect(0, 1)));
    EXPECT_TRUE(board_->model().hintPending());
    engine_.advance(0.35);  // the fade
    EXPECT_EQ(board_->childByName("hint"), nullptr);
    EXPECT_FALSE(board_->model().hintPending());
    // Neither the node nor the model's place was touched: a hint shows a move without making one.
    EXPECT_EQ(queen->position(), rest);
    EXPECT_TRUE(card(CardSuitSpades, CardRankQueen)->place().isEqual(TableLocation::column(1, 0)));
    EXPECT_FALSE(board_->moveFadeCardToTargetPos({card(CardSuitSpades, CardRankQueen), card(CardSuitHearts, CardRankKing)},
                                                 TableLocation::freeCell(0)))
        << "several cards go only to a column";
}

TEST_F(BoardLayerTest, CourtStyleChangeReloadsOnlyCourtFaces) {
    makeBoard(&settings_);
    load(kEndgame);
    // Finds the picture by its z order of 0 among the card's children and returns its path, or an
    // empty string when there is no such child.
    auto faceOf = [&](CardSuit s, CardRank r) {
        for (const auto& child : node(s, r)->children())
            if (child->zOrder() == 0) return child->text();
        return std::string();
    };
    EXPECT_EQ(faceOf(CardSuitSpades, CardRankKing), "image/card/s_13_1.png");
    settings_.setIntegerForKey("KThemeCardType", 1);
    // The new style is read when this notification arrives, so the setting must be written first.
    engine_.notifications().post("KNotificationCardChanged");
    EXPECT_EQ(faceOf(CardSuitSpades, CardRankKing), "image/card/s_13.png");
    // A ten has one picture for both styles, so its name carries no style suffix before or after.
    EXPECT_EQ(faceOf(CardSuitHearts, CardRankTen), "image/card/h_10.png");
    EXPECT_FLOAT_EQ(node(CardSuitSpades, CardRankKing)->faceScale(), board_->util().cardWidth() / 348);
}

// Index -1 means that no recorded move has been played, 0 that the first one has. A swipe right
// steps forward and a swipe left steps back.
TEST_F(BoardLayerTest, WhileBrowsingAHorizontalSwipeStepsAndAVerticalOneDoesNothing) {
    makeBoard(&settings_);
    const Endgame layout = layoutOf(kEndgame);
    ASSERT_TRUE(board_->model()
                    .updateBrowserWithMoves(layout, {{MoveOntoCard, "QS", "KH"}, {MoveToFreeCell, "JD", ""}})
                    .startedPlay());
    const Point queen = centreOf(node(CardSuitSpades, CardRankQueen)->getShowRect());
    drag({700, 1000}, {700, 1200});  // 200 up
    engine_.advance(0.6);
    EXPECT_EQ(board_->model().browseIndex(), -1);
    drag(queen, {queen.x + 70, queen.y});  // a swipe right, even over a card, moves nothing by hand
    // The browse step has only just begun, so the queen is still at rest. Had the swipe dragged
    // her, she would be 70 to the right.
    EXPECT_EQ(node(CardSuitSpades, CardRankQueen)->position(), cornerOf(node(CardSuitSpades, CardRankQueen)->getShowRect()));
    engine_.advance(0.6);  // a browse step flies for 0.5 s
    EXPECT_EQ(board_->model().browseIndex(), 0);
    EXPECT_EQ(card(CardSuitSpades, CardRankQueen)->place(), TableLocation::column(0, 1));
    drag({900, 1000}, {820, 1000});  // left
    engine_.advance(0.6);
    EXPECT_EQ(board_->model().browseIndex(), -1);
    // Stepping back puts the queen where the layout had her, so the swipe undoes the move and not
    // just the index.
    EXPECT_TRUE(card(CardSuitSpades, CardRankQueen)->place().isEqual(TableLocation::column(1, 0)));
}

// Ranks are written as numbers, ace 1 to king 13. Type 0 adds _1 to court cards only: the king of
// spades is s_13_1.png in type 0 and s_13.png in type 1, while the ten is c_10.png.
TEST(CardNodeNames, FacePictureNamesFollowTheCourtStyle) {
    struct Case {
        CardSuit suit;
        CardRank rank;
        int type;
        const char* name;
    } cases[] = {
        {CardSuitHearts, CardRankAce, 0, "h_1.png"},    {CardSuitClubs, CardRankTen, 0, "c_10.png"},
        {CardSuitDiamonds, CardRankJack, 0, "d_11_1.png"}, {CardSuitSpades, CardRankKing, 0, "s_13_1.png"},
        {CardSuitSpades, CardRankKing, 1, "s_13.png"},  {CardSuitHearts, CardRankQueen, 1, "h_12.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(CardNode::getSpriteName(c.suit, c.rank, c.type), c.name);
}

TEST(BoardLayerSwipes, OnlyLongEnoughSwipesInAcceptedDirectionsCount) {
    struct Case {
        Point end;
        // A bit mask of directions: 1 right, 2 left, 4 up. So 3 takes horizontal swipes only, and
        // (0, 200) is refused with 3 but accepted with 15.
        int accepted;
        bool swipe;
        int direction;
    } cases[] = {
        {{70, 0}, 3, true, 1},     {{-70, 5}, 3, true, 2},   {{0, 200}, 3, false, 0},
        {{59, 0}, 3, false, 0},    {{0, 200}, 15, true, 4},  {{70, 0}, 2, false, 0},
    };
    for (const auto& c : cases) {
        int direction = 0;
        EXPECT_EQ(BoardLayer::checkSwipeDirection({0, 0}, c.end, c.accepted, direction), c.swipe)
            << c.end.x << "," << c.end.y;
        // A refused swipe must leave 0, so a caller never sees the direction of a swipe that did
        // not count. The cases put the shortest accepted length above 59 and at most 70.
        EXPECT_EQ(direction, c.direction);
    }
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

// The highlights appear once the touch has become a drag, not at the touch itself, and cover just
// the legal targets.
TEST_F(BoardLayerTest, WhileDraggingThePlacesTheCardMayGoAreLitUntilTheDrop) {
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    makeBoard(&settings_);
    load(kEndgame);
    CardNode* queen = node(CardSuitSpades, CardRankQueen);
    const Point from = centreOf(queen->getShowRect());
    engine_.touchBegan(from);
    EXPECT_TRUE(board_->dropHighlights().empty()) << "a touch is not a drag yet";
    engine_.touchMoved({from.x + 5, from.y});
    EXPECT_TRUE(board_->dropHighlights().empty()) << "within the tap's slop";
    engine_.touchMoved({from.x - 200, from.y + 40});
    // The four free cells and the KH of column 0.
    ASSERT_EQ(board_->dropHighlights().size(), 5u);
    std::vector<TableRect> lit;
    // Turns each highlight's position and size back into a rectangle, so it can be compared with
    // the board's own geometry in whatever order the highlights were made.
    for (const auto& layer : board_->dropHighlights()) {
        lit.push_back({layer->position().x, layer->position().y, layer->contentSize().width, layer->contentSize().height});
    }
    // Column 0 is lit at the king himself, index 0, and not at the free place below him where the
    // queen would lie.
    EXPECT_NE(std::find(lit.begin(), lit.end(), board_->getRectFromLocation(TableLocation::column(0, 0))), lit.end());
    for (int k = 0; k < kFreeCellCount; ++k) {
        EXPECT_NE(std::find(lit.begin(), lit.end(), board_->getRectFromLocation(TableLocation::freeCell(k))), lit.end());
    }
    EXPECT_LT(board_->dropHighlights().front()->zOrder(), queen->zOrder()) << "under the dragged card";
    engine_.touchEnded({from.x - 200, from.y + 40});
    EXPECT_TRUE(board_->dropHighlights().empty());
    // The list being empty is not enough: the nodes must have left the card layer as well, or they
    // would stay on the screen.
    EXPECT_EQ(board_->cardLayer()->childByName("drophighlight"), nullptr);
}

// With single taps switched off, the first tap moves nothing and a second one soon after sends the
// card to its foundation.
TEST_F(BoardLayerTest, ADoubleClickSendsACardHomeWhenSingleTapsDoNotMoveCards) {
    settings_.setIntegerForKey(kSettingAutoToStack, 0);
    settings_.setIntegerForKey(kSettingSingleClickEnable, 0);
    makeBoard(&settings_);
    load(kEndgame);
    // Taken once, before either tap. The ten of clubs can go home because the nine is already
    // there.
    const Point ten = centreOf(node(CardSuitClubs, CardRankTen)->getShowRect());
    tap(ten);
    engine_.advance(0.1);
    EXPECT_TRUE(board_->model().history().empty()) << "one click only picks the card up";
    tap(ten);
    engine_.advance(0.3);
    EXPECT_EQ(card(CardSuitClubs, CardRankTen)->place(), TableLocation::foundation(CardSuitClubs));

    // Two clicks too far apart, or on a card that cannot go home, move nothing.
    const Point queen = centreOf(node(CardSuitSpades, CardRankQueen)->getShowRect());
    // The queen cannot go home while the ten and jack of spades are still on the table.
    tap(queen);
    engine_.advance(0.1);
    tap(queen);
    engine_.advance(0.3);
    const Point jack = centreOf(node(CardSuitSpades, CardRankJack)->getShowRect());
    tap(jack);
    engine_.advance(BoardLayer::kDoubleClickSeconds + 0.1);
    tap(jack);
    engine_.advance(0.3);
    // Only the ten's move is on record, so neither later pair of taps added one.
    EXPECT_EQ(board_->model().history().size(), 1u);
}

}  // namespace
}  // namespace vorlane
