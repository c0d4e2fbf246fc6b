/*
 * Checks the layer between the table and the search on small hand-made positions and along random
 * games: move generation, making and undoing moves, column hashes, position keys, queue indexes
 * and stored depths. The fixture opens the column registry and the cluster store for each test,
 * and load() then reads a layout and hashes its columns. Packing a key or inserting into the tree
 * comes after pilesort(), which gives changed columns their ids. Moves are generated into one
 * buffer in the shared global state, so the tests copy them out before they go on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestLayouts.h"
#include "solver/AiRobot.h"
#include "solver/pat.h"
#include "solver/patmain.h"
#include "solver/patsearch.h"
#include "solver/pattree.h"

namespace vorlane {
namespace {

using solvertest::completeLayout;

// A solver instance with a run's registry and store open, as the search has them.
class PositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    robot_.global().num_piles = 8;
    robot_.global().num_cells = 4;
    // Parameter set 1 is the starting point for the tests; QueueIndexIsClamped selects its own set
    // for each case.
    robot_.main().set_param(1);
    robot_.position().init_buckets();
    ASSERT_TRUE(robot_.tree().init_clusters());
  }
  // GoogleTest runs this even after a fatal failure in SetUp() or in the test body, so the
  // registry, clusters and blocks are given back either way.
  void TearDown() override {
    robot_.position().free_buckets();
    robot_.tree().free_clusters();
    robot_.tree().free_blocks();
  }

  void load(const Endgame& layout) {
    ASSERT_TRUE(robot_.main().read_layout_from_array(layout));
    // Hashing has to follow the reading, because make_move() only updates the hashes it finds.
    // Stale ones would carry the previous layout along.
    robot_.position().hash_layout();
  }

  std::vector<unsigned char> key() {
    // The key is built from column ids, so the columns must have their ids and their sorted order
    // before they are packed.
    EXPECT_TRUE(robot_.position().pilesort());
    unsigned char packed[kMaxKeyBytes] = {};
    robot_.position().pack_position(packed);
    return {packed, packed + g().key_bytes};
  }

  std::vector<MOVE> candidates(int* automatic = nullptr) {
    int a = 0, f = 0;
    const int n = robot_.position().get_possible_moves(&a, &f);
    if (automatic) *automatic = a;
    // Copied, since the next call to the generator writes over the same buffer.
    return {g().candidates, g().candidates + n};
  }

  engineglobal& g() { return robot_.global(); }
  AiRobot robot_;
};

// A card that goes home can no longer take a card one rank lower of the other colour. So a card of
// rank r goes by itself when both suits of the other colour have reached r-1, or when both have
// reached r-2 and the other suit of its own colour r-3. For the four of diamonds that means black
// suits at 3, or black suits at 2 with hearts at 1.
TEST_F(PositionTest, AutomoveRule) {
  struct Case {
    int suit;  // solver suit index: 0 diamonds, 1 clubs, 2 hearts, 3 spades
    int rank;
    int out[4];
    bool automatic;
  };
  const Case cases[] = {
      {0, 1, {0, 0, 0, 0}, true},   // aces and twos always go
      {2, 2, {0, 0, 1, 0}, true},
      {0, 3, {2, 2, 0, 2}, true},   // both black twos out
      {0, 3, {2, 1, 0, 1}, true},   // both black aces out (hearts needs none for a three)
      {0, 3, {2, 1, 0, 0}, false},
      {0, 4, {3, 3, 0, 3}, true},   // four of diamonds: both black suits at 3
      {0, 4, {3, 2, 1, 2}, true},   // or both at 2 and hearts at 1
      {0, 4, {3, 2, 0, 2}, false},  // clubs and spades at 2, hearts at 0
      {1, 5, {3, 4, 3, 0}, false},
      {1, 5, {4, 4, 4, 3}, true},
      {3, 13, {12, 11, 12, 12}, true},
      {3, 13, {11, 12, 11, 12}, true},
      {3, 13, {11, 12, 10, 12}, false},
  };
  for (const auto& c : cases) {
    // The foundation counts are set directly and no layout is loaded, so a case is fully described
    // by its four numbers.
    for (int s = 0; s < 4; ++s) g().out[s] = static_cast<card_t>(c.out[s]);
    EXPECT_EQ(robot_.position().good_automove(c.suit, c.rank), c.automatic)
        << "suit " << c.suit << " rank " << c.rank;
  }
}

TEST_F(PositionTest, ThreeGoesHomeOnceBothAcesOfTheOtherColourAreOut) {
  // Foundations hearts, clubs, diamonds, spades: clubs and spades have their aces, hearts
  // its two; the three of hearts lies on top of column 2.
  load(completeLayout({2, 1, 0, 1}, {"KH", "KC", "5S 3H", "KD", "KS", "QD", "QS"}));
  int automatic = 0;
  const auto moves = candidates(&automatic);
  // An automatic move is returned alone, whatever else could be played, so the search does not
  // branch here.
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(automatic, 1);
  EXPECT_EQ(cardCode(moves[0].card), "3H");
  EXPECT_EQ(moves[0].to_kind, kFoundation);
}

TEST_F(PositionTest, AcesAndTwosGoHomeOneAtATimeBeforeAnythingElse) {
  // Two aces are open, AD in column 2 and AS in column 3, and the lower column is served first.
  // Once AD is gone the 2D lies open in that column and again comes before AS.
  load(completeLayout({0, 0, 0, 0}, {"KH", "JC", "9C 2D AD", "KC AS", "KD", "KS", "QD", "QH"}));
  int automatic = 0;
  auto moves = candidates(&automatic);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(cardCode(moves[0].card), "AD");
  robot_.position().make_move(&moves[0]);
  moves = candidates(&automatic);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(cardCode(moves[0].card), "2D");
}

// Moving a lone card to an empty column only exchanges two columns, and that gives the same key,
// so the move would lead nowhere new. Putting it in a cell does empty a column.
TEST_F(PositionTest, LoneCardNeverMovesToAnEmptyColumnButToAFreeCell) {
  load(completeLayout({9, 9, 9, 9}, {"KH QS", "KC QD", "KD", "", "KS", "QC", "QH JH", "JS"},
                      {"JC", "", "", ""}));
  const auto moves = candidates();
  bool toEmpty = false, toCell = false;
  for (const auto& m : moves) {
    if (cardCode(m.card) != "KD") continue;
    // A dest_card of zero marks a move onto an empty column.
    toEmpty |= m.to_kind == kColumn && m.dest_card == 0;
    toCell |= m.to_kind == kFreeCell && m.to == 1;  // the first empty cell
  }
  EXPECT_FALSE(toEmpty);
  EXPECT_TRUE(toCell);
}

TEST_F(PositionTest, ExchangingWholeColumnsGivesTheSameKey) {
  const Endgame layout = completeLayout({3, 0, 1, 2}, {"9C 8H", "JS", "KD QC", "4D", "", "7S"},
                                        {"5C", "", "6H", ""});
  load(layout);
  const auto before = key();
  Endgame exchanged = layout;
  // One exchange is between two filled columns, the other between a filled and an empty one, so
  // the place of the empty column must not count either.
  std::swap(exchanged[0], exchanged[5]);
  std::swap(exchanged[2], exchanged[4]);
  load(exchanged);
  EXPECT_EQ(key(), before);
  // A different layout must not share the key.
  Endgame moved = layout;
  // Putting the 7S on the 4D breaks the stacking rules, which does not matter here: the key
  // describes an arrangement, not how it was reached.
  moved[3].push_back(moved[5].back());
  moved[5].pop_back();
  load(moved);
  EXPECT_NE(key(), before);
}

TEST_F(PositionTest, MakeAndUndoRestoreThePositionExactly) {
  load(completeLayout({2, 0, 3, 1}, {"KS QH", "9D", "JC", "TD", "", "8S", "7C", "4D"},
                      {"QC", "", "5S", ""}));
  robot_.position().pilesort();
  const auto moves = candidates();
  // Without enough moves the loop below would pass while checking next to nothing.
  ASSERT_GT(moves.size(), 5u);
  for (const auto& m : moves) {
    card_t piles[kMaxPiles][kPileRoom];
    // The whole array is saved, with the room past the end of each column, so undo must also clear
    // the places a move has filled.
    std::memcpy(piles, g().piles, sizeof piles);
    std::vector<int> len(g().pile_len, g().pile_len + 8);
    std::vector<std::uint32_t> hash(g().pile_hash, g().pile_hash + 8);
    std::vector<card_t> cells(g().cells, g().cells + 4), out(g().out, g().out + 4);

    const std::string what = cardCode(m.card) + " kind " + std::to_string(m.to_kind);
    robot_.position().make_move(&m);
    // The hashes a move keeps up to date must be those of hashing the columns afresh.
    std::vector<std::uint32_t> followed(g().pile_hash, g().pile_hash + 8);
    // This overwrites the hashes in place, which is why the followed ones are copied first.
    robot_.position().hash_layout();
    EXPECT_EQ(std::vector<std::uint32_t>(g().pile_hash, g().pile_hash + 8), followed) << what;
    robot_.position().undo_move(&m);
    EXPECT_EQ(std::memcmp(piles, g().piles, sizeof piles), 0) << what;
    EXPECT_EQ(std::vector<int>(g().pile_len, g().pile_len + 8), len) << what;
    EXPECT_EQ(std::vector<std::uint32_t>(g().pile_hash, g().pile_hash + 8), hash) << what;
    EXPECT_EQ(std::vector<card_t>(g().cells, g().cells + 4), cells) << what;
    EXPECT_EQ(std::vector<card_t>(g().out, g().out + 4), out) << what;
    // A move invalidates the ids of the columns it touches, and undo does not bring them back; -1
    // makes the next pilesort() look them up again.
    if (m.from_kind == kColumn) {
      EXPECT_EQ(g().pile_id[m.from], -1) << what;
    }
    if (m.to_kind == kColumn) {
      EXPECT_EQ(g().pile_id[m.to], -1) << what;
    }
    // Gives the touched columns their ids again, so that a -1 found in the next round comes from
    // that round's move.
    robot_.position().pilesort();
  }
}

TEST_F(PositionTest, UndoingAFoundationMoveRestoresTheExactCard) {
  for (const char* code : {"4D", "4C", "4H", "4S"}) {
    // With all foundations at 3, each four is next and both suits of the other colour are at 3, so
    // the move is automatic and the only candidate. All four suits are tried because a foundation
    // holds just a count, and undo has to put back the right suit.
    load(completeLayout({3, 3, 3, 3}, {"KH QS", "KC QD", std::string("9S ") + code}));
    int automatic = 0;
    const auto moves = candidates(&automatic);
    ASSERT_EQ(moves.size(), 1u) << code;
    robot_.position().make_move(&moves[0]);
    EXPECT_EQ(g().pile_len[2], 1);
    robot_.position().undo_move(&moves[0]);
    EXPECT_EQ(cardCode(g().piles[2][1]), code);
    // The place after the last card is zero, the value for no card.
    EXPECT_EQ(g().piles[2][2], 0);
  }
}

TEST_F(PositionTest, ColumnHashIsFnv1OverTheCardBytes) {
  load(completeLayout({0, 0, 0, 0}, {"AH", "AC", "", "KS QD"}));
  EXPECT_EQ(g().pile_hash[2], 0x811C9DC5u);
  std::uint32_t h = 0x811C9DC5u;
  // A card holds its suit in the high four bits and its rank in the low four: 0x3D is suit 3, rank
  // 13, the KS. Multiplying before the xor is what makes this FNV-1 and not FNV-1a, and the cards
  // are taken from the bottom of the column up.
  for (const card_t c : {card_t{0x3D}, card_t{0x0C}}) h = (h * 16777619u) ^ c;
  EXPECT_EQ(g().pile_hash[3], h);
}

TEST_F(PositionTest, FoundationMovesComeLastAndTheLastCardIsNotMovedAgain) {
  // The five of hearts can go home but is not automatic (black suits at 2 and 3).
  load(completeLayout({4, 2, 4, 3}, {"KS QD", "KC QH", "9S 5H", "8D", "TC", "6C", "7H", "JD"}));
  pos parent{};
  // Depth 0 is the start, with no earlier move to rule out. At depth 1 below, the card in
  // parent.move is left out.
  parent.depth = 0;
  int count = 0;
  auto moves = robot_.position().get_moves(&parent, &count);
  ASSERT_TRUE(moves);
  ASSERT_GT(count, 1);
  EXPECT_EQ(cardCode(moves[count - 1].card), "5H");
  EXPECT_EQ(moves[count - 1].to_kind, kFoundation);
  for (int i = 0; i + 1 < count; ++i) EXPECT_NE(moves[i].to_kind, kFoundation);

  // From a position reached by moving the seven of hearts, it is not offered again.
  parent.depth = 1;
  parent.move.card = makeCard(2, 7);
  moves = robot_.position().get_moves(&parent, &count);
  ASSERT_TRUE(moves);
  // A second move of the same card in a row could have been made as one move from the position
  // before.
  for (int i = 0; i < count; ++i) EXPECT_NE(cardCode(moves[i].card), "7H");
}

// Walks through positions of real deals by seeded random candidate moves and checks the
// generator's shortcuts against the plain rules at every step: candidates onto cards in the
// order of a walk over every pair of places, and the priorities from the card sets equal to
// those from scanning every card.
TEST_F(PositionTest, ShortcutsAgreeWithThePlainRulesAlongRandomGames) {
  std::uint32_t seed = 12345;
  // The low eight bits are dropped because the low bits of such a generator repeat after short
  // cycles. The unsigned arithmetic wraps, so the games are the same on each run.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int deal : {1, 2, 617, 11982, 31999}) {
    load(robot_.getLayoutForGameNum(deal));
    robot_.main().set_param(1);
    ASSERT_TRUE(g().cards_distinct);
    // The step limit is needed because random moves can shift cards back and forth without end.
    for (int step = 0; step < 120; ++step) {
      int automatic = 0, foundation = 0;
      const int n = robot_.position().get_possible_moves(&automatic, &foundation);
      if (n == 0) break;
      std::vector<MOVE> generated(g().candidates, g().candidates + n);
      // An automatic move comes alone, so there is no full list to compare with.
      if (!automatic) {
        std::vector<std::string> onto, expected;
        for (const MOVE& m : generated) {
          if (m.to_kind == kColumn && m.dest_card != 0) {
            onto.push_back(cardCode(m.card) + ">" + std::to_string(m.to));
          }
        }
        for (int kind : {kColumn, kFreeCell}) {
          const int sources = kind == kColumn ? 8 : 4;
          for (int w = 0; w < sources; ++w) {
            const int len = kind == kColumn ? g().pile_len[w] : 0;
            // An empty column gives card 0, just as an empty cell does, so one test skips both.
            const card_t card = kind == kColumn ? (len ? g().piles[w][len - 1] : 0) : g().cells[w];
            if (card == 0) continue;
            for (int d = 0; d < 8; ++d) {
              if ((kind == kColumn && d == w) || g().pile_len[d] == 0) continue;
              if (g().stacks(card, g().piles[d][g().pile_len[d] - 1])) {
                expected.push_back(cardCode(card) + ">" + std::to_string(d));
              }
            }
          }
        }
        // Comparing the lists as they stand checks the order as well as the moves: columns before
        // cells, then rising source and rising destination.
        EXPECT_EQ(onto, expected) << "deal " << deal << " step " << step;

        std::vector<MOVE> fast = generated, plain = generated;
        robot_.position().prioritize(fast.data(), n);
        // With the flag off, prioritize() scans every card and does not use the card sets. It is
        // turned on again before the game goes on.
        g().cards_distinct = false;
        robot_.position().prioritize(plain.data(), n);
        g().cards_distinct = true;
        for (int i = 0; i < n; ++i) {
          EXPECT_EQ(fast[i].pri, plain[i].pri) << "deal " << deal << " step " << step;
        }
      }
      const MOVE m = generated[next() % generated.size()];
      robot_.position().make_move(&m);
    }
  }
}

TEST_F(PositionTest, QueueIndexIsClamped) {
  struct Case {
    int set;
    int pri;
    int out;
    int index;
  };
  // Indexes stay within 0 to 99, also for -128 and 127, the ends of a signed byte. In set 1,
  // priority 0 with 52 cards home gives 4, so priority 97 with 52 home would run past the end and
  // is held at 99.
  const Case cases[] = {
      {1, 0, 0, 0},  {1, 0, 52, 4}, {1, -128, 52, 0}, {1, 127, 0, 99}, {1, 97, 52, 99},
      {0, 0, 0, 0},  {0, 0, 52, 22}, {0, 3, 0, 0}, {0, 4, 0, 1}, {0, 90, 52, 99}, {1, 5, 10, 5},
  };
  for (const auto& c : cases) {
    robot_.main().set_param(c.set);
    EXPECT_EQ(robot_.search().queue_index(c.pri, c.out), c.index)
        << "set " << c.set << " pri " << c.pri << " out " << c.out;
  }
}

TEST_F(PositionTest, ShorterPathLowersTheStoredDepthOnlyInBestMode) {
  load(completeLayout({0, 0, 0, 0}, {"KH", "KC"}));
  robot_.position().pilesort();
  int cluster = 0;
  tree_node* node = nullptr;
  ASSERT_EQ(robot_.tree().insert(&cluster, 9, &node), pattree::kNew);
  // Kept apart because each insert writes to node again.
  tree_node* stored = node;
  EXPECT_EQ(robot_.tree().insert(&cluster, 12, &node), pattree::kFound);
  EXPECT_EQ(stored->depth, 9);

  // In speed mode the stored 9 stays although 4 is shorter; the same insert with speed_mode 0
  // lowers it and reports kFoundShorter.
  g().speed_mode = 1;
  EXPECT_EQ(robot_.tree().insert(&cluster, 4, &node), pattree::kFound);
  EXPECT_EQ(stored->depth, 9);

  g().speed_mode = 0;
  EXPECT_EQ(robot_.tree().insert(&cluster, 4, &node), pattree::kFoundShorter);
  EXPECT_EQ(node, stored);
  EXPECT_EQ(stored->depth, 4);
}

TEST_F(PositionTest, KnownKeyTakesNoRoom) {
  load(completeLayout({0, 0, 0, 0}, {"KH", "KC"}));
  robot_.position().pilesort();
  int cluster = 0;
  tree_node* node = nullptr;
  ASSERT_EQ(robot_.tree().insert(&cluster, 0, &node), pattree::kNew);
  // The size counts stored keys, so an equal count shows that the second insert added none.
  const std::size_t stored = g().store.size();
  EXPECT_EQ(robot_.tree().insert(&cluster, 1, &node), pattree::kFound);
  EXPECT_EQ(g().store.size(), stored);
}

TEST_F(PositionTest, ColumnRegistryRefusesTheIdAfterTheLast) {
  load(completeLayout({0, 0, 0, 0}, {"KH", "KC"}));
  // Valid ids end at kMaxPileIds - 1. Setting the counter to the limit stands for a full registry
  // without having to register that many columns, and pilesort() must pass the refusal on to its
  // caller.
  g().next_pile_id = kMaxPileIds;
  EXPECT_EQ(robot_.position().get_pilenum(2), -1);
  EXPECT_FALSE(robot_.position().pilesort());
}

}  // namespace
}  // namespace vorlane
