/*
 * Sets up and refills the card table: the deck is built once, and the columns, free cells and
 * foundations hold pointers into it. Both loading calls end in layOut(), which empties the piles,
 * has the layout checked and then places cards one by one; the load around it resets history,
 * input and game state and tells the observer. With an animated deal, input stays off until
 * didDealFinish() is called. Settings, delegate and observer may each be null, and the code here
 * tests for that before using them.
 */
#include "table/BoardModel.h"

#include "table/EndgameFormat.h"
#include "table/PlayPageEventDelegate.h"
#include "table/TableSettings.h"

namespace vorlane {

namespace {

// Shared empty pile for out-of-range indexes. columnCards() and stackCards() return references, so
// they need an object that outlives the call.
const std::vector<Card*> kNoCards;

}  // namespace

const char* wrongMoveAlertKey(WrongMoveAlert alert) {
    switch (alert) {
        case WrongMoveAlert::WrongStack: return "ALERT_WRONG_STACK";
        case WrongMoveAlert::WrongSuccessor: return "ALERT_WRONG_SUCCESSOR";
        case WrongMoveAlert::NoMoreEmpty: return "ALERT_NO_MORE_EMPTY";
    }
    return "";
}

// The cards are created suit by suit and ace to king within a suit, the order getCardFromDecks()
// computes its index from. Changing either loop breaks that lookup.
BoardModel::BoardModel(TableSize boardSize, const TableSettings* settings, PlayPageEventDelegate* delegate)
    : util_(boardSize, settings), settings_(settings), delegate_(delegate) {
    deck_.reserve(kDeckSize);
    for (int s = 0; s < kSuitCount; ++s) {
        for (int r = CardRankAce; r <= CardRankKing; ++r) {
            deck_.emplace_back(static_cast<CardSuit>(s), static_cast<CardRank>(r));
        }
    }
    readParameter();
}

// The request is dropped here, before any member is destroyed, so the rest of the model is still
// whole while it goes.
BoardModel::~BoardModel() { hintRequest_.reset(); }

void BoardModel::setHintSource(std::unique_ptr<HintSource> source) {
    // A request belongs to the source that made it; drop it before that source goes.
    if (hintRequest_) cancelAndHideHintIfNeeded();
    hintSource_ = std::move(source);
}

void BoardModel::readParameter() {
    // A setting counts as on when there is no settings object or the key has no stored value; only
    // a stored 0 turns it off.
    auto read = [this](const char* key) { return settings_ == nullptr || settings_->getIntegerForKey(key, 1) != 0; };
    autoToStack_ = read(kSettingAutoToStack);
    singleClickEnabled_ = read(kSettingSingleClickEnable);
    wrongMoveAlert_ = read(kSettingWrongMoveAlert);
}

void BoardModel::didReceiveSettingChange(std::string_view name) {
    auto read = [this](const char* key) { return settings_ == nullptr || settings_->getIntegerForKey(key, 1) != 0; };
    if (name == kSettingAutoToStackChanged) {
        autoToStack_ = read(kSettingAutoToStack);
    } else if (name == kSettingSingleClickEnableChanged) {
        singleClickEnabled_ = read(kSettingSingleClickEnable);
    } else if (name == kSettingWrongMoveAlertChanged) {
        wrongMoveAlert_ = read(kSettingWrongMoveAlert);
    } else if (name == kSettingFreeCellIsRightChanged) {
        // The board side changed, so the places' geometry is rebuilt and the observer is told to
        // lay the cards out again. The piles themselves do not change.
        util_.resetBoard();
        if (observer_) observer_->boardGeometryDidChange();
    }
}

Card* BoardModel::getCardFromDecks(CardSuit suit, CardRank rank) {
    if (!isValidSuit(suit) || !isValidRank(rank)) return nullptr;
    // Suit-major index: suit 2 with rank 5 gives 2 * 13 + 4 = 30. The rank is lowered by one
    // because ranks start at 1 for the ace.
    return &deck_[suit * kRankCount + (rank - 1)];
}

Card* BoardModel::getTopCardFromColumn(int column) const {
    const auto& cards = columnCards(column);
    return cards.empty() ? nullptr : cards.back();
}

void BoardModel::setFanFloor(float y) {
    util_.setFanFloor(y);
    // Quiet, because the observer is told unconditionally just below; with Tell it could hear of
    // the same change twice.
    fitColumns(FitNotice::Quiet);
    if (observer_) observer_->boardGeometryDidChange();
}

void BoardModel::fitColumns(FitNotice notice) {
    std::array<int, kColumnCount> lengths{};
    for (int c = 0; c < kColumnCount; ++c) lengths[c] = getCardNumAtColumn(c);
    if (util_.fitColumns(lengths) && notice == FitNotice::Tell && observer_) observer_->boardGeometryDidChange();
}

int BoardModel::getCardNumAtColumn(int column) const { return static_cast<int>(columnCards(column).size()); }

Card* BoardModel::getFreeCellCard(int k) const {
    if (k < 0 || k >= kFreeCellCount || freeCells_[k].empty()) return nullptr;
    return freeCells_[k].back();
}

Card* BoardModel::getTopCardFromStack(int suit) const {
    const auto& cards = stackCards(suit);
    return cards.empty() ? nullptr : cards.back();
}

int BoardModel::getCardNumAtStack(int suit) const { return static_cast<int>(stackCards(suit).size()); }

// Answers the live pile, not a copy: a load or a landed move changes it under a caller who is
// still iterating.
const std::vector<Card*>& BoardModel::columnCards(int column) const {
    return column >= 0 && column < kColumnCount ? columns_[column] : kNoCards;
}

const std::vector<Card*>& BoardModel::stackCards(int suit) const {
    return suit >= 0 && suit < kFoundationCount ? stacks_[suit] : kNoCards;
}

std::vector<Card*>* BoardModel::pileFor(const TableLocation& place) {
    // Casting const away is sound because this overload runs only on a non-const model, whose
    // piles are not const either.
    return const_cast<std::vector<Card*>*>(static_cast<const BoardModel*>(this)->pileFor(place));
}

const std::vector<Card*>* BoardModel::pileFor(const TableLocation& place) const {
    // Has to come before the switch, since the index then goes into the arrays unchecked. The
    // position is not looked at here, so callers that use it test it themselves.
    if (!place.isOnTable()) return nullptr;
    switch (place.type) {
        case TableLocationFreeCell: return &freeCells_[place.index];
        case TableLocationStack: return &stacks_[place.index];
        case TableLocationColumn: return &columns_[place.index];
        default: return nullptr;
    }
}

// Appends to `cards` and leaves it untouched when nothing can be picked up. In a column the
// pick-up is the card at the position and all those above it: position 3 of 6 cards needs card 4
// playable on 3 and card 5 on 4, and one broken link refuses the whole run.
void BoardModel::selectCardAtLocation(const TableLocation& place, std::vector<Card*>& cards) const {
    const auto* pile = pileFor(place);
    if (pile == nullptr || pile->empty()) return;
    // Cells and foundations give up just their top card, whatever the position says. Stepping back
    // while browsing relies on this to lift a card off a foundation again.
    if (!place.isColumn()) {
        cards.push_back(pile->back());
        return;
    }
    const int count = static_cast<int>(pile->size());
    const int p = place.position;
    if (p < 0 || p >= count) return;
    for (int i = p + 1; i < count; ++i) {
        if (!(*pile)[i]->isPlayableOn((*pile)[i - 1])) return;
    }
    cards.insert(cards.end(), pile->begin() + p, pile->end());
}

void BoardModel::setDirectionWithFeature(AppFeatureType feature) {
    // Other features leave the direction as it was rather than resetting it.
    if (feature == FeatureBrowse) direction_ = 3;
}

void BoardModel::reportMoveCount() {
    if (delegate_) delegate_->updateMoveNumLabel(static_cast<int>(history_.size()));
}

void BoardModel::requestAlert(WrongMoveAlert alert, int cardCount) {
    if (wrongMoveAlert_ && observer_) observer_->boardDidRequestAlert(alert, cardCount);
}

void BoardModel::requestSound(const char* name) {
    if (observer_) observer_->boardDidRequestSound(name);
}

std::string BoardModel::localized(const char* key) const { return textLookup_ ? textLookup_(key) : key; }

// Also forgets any move in flight, as its card lists would otherwise refer to places that no
// longer hold. The deal list is not touched; layOut() clears that itself.
void BoardModel::resetAllCard() {
    for (auto& card : deck_) {
        card.setPlace(TableLocation::create());
        card.setTargetPlace(TableLocation::create());
    }
    for (auto& pile : freeCells_) pile.clear();
    for (auto& pile : stacks_) pile.clear();
    for (auto& pile : columns_) pile.clear();
    moving_.clear();
    arrived_.clear();
    deferredArrivals_.clear();
}

// The place must be on the table, because the pile pointer is used without a test. Cards have to
// be placed bottom first, since each call appends to its pile.
void BoardModel::placeCard(Card& card, const TableLocation& place) {
    card.setPlace(place);
    card.setTargetPlace(place);
    pileFor(place)->push_back(&card);
    dealList_.push_back(&card);
}

LoadResult BoardModel::layOut(const Endgame& layout) {
    // The hint and the observer are dealt with before the piles are emptied, so both still find
    // the old table in place.
    cancelAndHideHintIfNeeded();
    if (observer_) observer_->boardWillReset();
    resetAllCard();
    dealList_.clear();
    clearMoveQueue();

    LoadResult result;
    // The whole layout is checked before a card is placed, so a malformed one leaves the
    // table empty instead of holding a card in two places.
    const LayoutReadResult read = readEndgame(layout);
    if (!read.ok()) {
        result.outcome = LoadOutcome::Rejected;
        result.message = read.message;
        return result;
    }
    const LayoutContents& contents = read.contents;
    for (int c = 0; c < kColumnCount; ++c) {
        for (size_t p = 0; p < contents.columns[c].size(); ++p) {
            const CardFace face = contents.columns[c][p];
            placeCard(*getCardFromDecks(face.suit, face.rank), TableLocation::column(c, static_cast<int>(p)));
        }
    }
    for (int k = 0; k < kFreeCellCount; ++k) {
        if (const auto& face = contents.freeCells[k]) {
            placeCard(*getCardFromDecks(face->suit, face->rank), TableLocation::freeCell(k));
        }
    }
    for (int s = 0; s < kSuitCount; ++s) {
        // A layout names just the top card of a foundation, and the cards beneath are implied: a
        // top of 3 places ace, 2 and 3, while a value below the ace places none.
        for (int r = CardRankAce; r <= contents.foundationTops[s]; ++r) {
            placeCard(*getCardFromDecks(static_cast<CardSuit>(s), static_cast<CardRank>(r)),
                      TableLocation::foundation(s));
        }
    }
    // Fewer cards is not an error in the layout: those placed stay on the table, but play does not
    // start.
    if (dealList_.size() != static_cast<size_t>(kDeckSize)) {
        result.outcome = LoadOutcome::Incomplete;
        result.message = "layout places " + std::to_string(dealList_.size()) + " of 52 cards";
        return result;
    }
    result.outcome = LoadOutcome::Started;
    return result;
}

LoadResult BoardModel::updateBoardWith(AppFeatureType feature, const Endgame& start, const Endgame& current,
                                       const std::vector<MoveItem>& history, bool animate) {
    // Stored before the layout is known to be good, so a refused load replaces it too; restart()
    // therefore checks it before use.
    startLayout_ = start;
    setFeature(feature);
    history_.clear();
    redo_.clear();
    redoing_ = false;
    pendingWithdraws_ = 0;
    finishing_ = false;
    // A game laid out for play is not an answer: the steps of an earlier answer do not apply.
    clearBrowseState();
    LoadResult result = layOut(current);
    if (!result.startedPlay()) {
        if (observer_) observer_->boardDidLoad(result, animate);
        return result;
    }
    // Copied only after the old history was cleared and the layout accepted, so `history` must not
    // refer to the model's own list. A load that does not start play leaves the history empty.
    history_ = history;
    gameOver_ = false;
    inputEnabled_ = !animate;
    fitColumns(FitNotice::Quiet);
    if (observer_) observer_->boardDidLoad(result, animate);
    // An animated deal has this check made by didDealFinish() instead, once the cards have landed.
    if (!animate) checkGameOver();
    reportMoveCount();
    return result;
}

LoadResult BoardModel::updateBoardWith(AppFeatureType feature, int dealNumber, bool animate) {
    std::optional<Endgame> columns;
    if (dealSource_) columns = dealSource_(dealNumber);
    // Leaves before any state changes and without calling boardDidLoad(), so the caller learns of
    // the missing deal from the result alone.
    if (!columns) {
        LoadResult result;
        result.outcome = LoadOutcome::NoDeal;
        result.message = "no deal numbered " + std::to_string(dealNumber);
        return result;
    }
    setDirectionWithFeature(feature);
    const Endgame layout = makeDealEndgame(*columns);
    return updateBoardWith(feature, layout, layout, {}, animate);
}

LoadResult BoardModel::restart() {
    LoadResult refused;
    refused.outcome = LoadOutcome::Rejected;
    // A model that was never given a layout stops here, with its own message, before the rows are
    // read.
    if (startLayout_.size() != static_cast<size_t>(kLayoutRowCount)) {
        refused.message = "no starting layout to restart from";
        return refused;
    }
    // Reloading clears the table first; a starting layout that cannot start a game (a damaged
    // saved game) would throw away the game in progress for nothing.
    const LayoutReadResult read = readPlayableEndgame(startLayout_);
    if (!read.ok()) {
        refused.message = read.message;
        return refused;
    }
    const Endgame start = startLayout_;
    return updateBoardWith(feature_, start, start, {}, true);
}

void BoardModel::didDealFinish() {
    inputEnabled_ = true;
    checkGameOver();
}

// Writes the form layOut() reads: a row per column from bottom card to top, then the cells and the
// foundations. Empty cells and foundations get a placeholder so later entries keep their index.
// Cards still travelling are written at the place they left, because piles change when a move
// lands.
void BoardModel::getEndgamesFromBoard(Endgame& layout) const {
    layout.assign(kLayoutRowCount, {});
    for (int c = 0; c < kColumnCount; ++c) {
        for (const Card* card : columns_[c]) layout[c].push_back(card->code());
    }
    for (int k = 0; k < kFreeCellCount; ++k) {
        const Card* card = getFreeCellCard(k);
        layout[kFreeCellRow].push_back(card ? card->code() : std::string(kEmptySlot));
    }
    for (int s = 0; s < kFoundationCount; ++s) {
        const Card* card = getTopCardFromStack(s);
        layout[kFoundationRow].push_back(card ? card->code() : std::string(kEmptySlot));
    }
}

}  // namespace vorlane
