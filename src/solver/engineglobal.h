#pragma once
// All state of one solver instance. The solver classes keep nothing but a pointer back to their
// AiRobot, so separate instances can run on separate threads at once.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/HintResult.h"
#include "solver/KeyStore.h"
#include "solver/SolverMemory.h"
#include "solver/SolverRecords.h"

namespace vorlane {

inline constexpr int kMaxPiles = 13;
inline constexpr int kMaxCells = 8;
// A whole deck plus the terminating 0, rounded up to whole 8-byte words: columns are restored
// from the registry a word at a time.
inline constexpr int kPileRoom = 56;
inline constexpr int kWeightCount = 11;
inline constexpr int kParamSetCount = 8;
inline constexpr int kQueueCount = 100;
inline constexpr int kPileBuckets = 4093;
inline constexpr int kMaxPileIds = 4096;
// Enough for every candidate the generator can write with 13 columns and 8 cells, even for a
// layout that names the same card several times.
inline constexpr int kCandidateRoom = 13 + 8 + 12 + 13 * 12 + 8 * 13 + 8 + 13 + 8;

static_assert(sizeof(StagedPosition::cells) == kMaxCells);

struct ParamSet {
  int weights[kWeightCount];
  double queue_coef[3];
};

// Index of the weights by meaning.
enum Weight : int {
  kNeededSourceBonus = 0,
  kUncoverNeededBonus = 1,
  kNeededDestPenalty = 2,
  kToEmptyColumn = 3,
  kColumnOntoCard = 4,
  kCellOntoCard = 5,
  kCellToEmptyColumn = 6,
  kColumnToCell = 7,
  kIrreversibleBonus = 8,
  kOrderSign = 9,
  kCutoff = 10,
};

enum RunStatus : int { kStatusFailed = -1, kStatusSolved = 0, kStatusNoSolution = 1 };
// Inside a run only: it was stopped, and every expansion returns at once. The run reports it
// as kStatusNoSolution with engineglobal::stopped set.
inline constexpr int kStatusStoppedRun = 2;

extern const ParamSet kParamSets[kParamSetCount];

class engineglobal {
 public:
  engineglobal();
  ~engineglobal();
  engineglobal(const engineglobal&) = delete;
  engineglobal& operator=(const engineglobal&) = delete;

  // Deletes every answer record.
  void resetResult();
  void addResult(std::unique_ptr<HintResult> result);

  bool stacks(card_t card, card_t onto) const {
    return cardRank(card) + 1 == cardRank(onto) && ((card ^ onto) & stack_mask) == stack_match;
  }

  // Configuration.
  int num_piles = 8;
  int num_cells = 4;
  card_t stack_mask = 0x10;
  card_t stack_match = 0x10;
  int weights[kWeightCount] = {};
  int cutoff = 1;
  double queue_coef[3] = {};
  // Set with queue_coef: its squash for each number of cards on the foundations.
  int queue_squash[53] = {};
  ParamSet param_sets[kParamSetCount];
  int speed_mode = 0;

  // Deal generator.
  std::uint64_t seed = 0;

  // Working position.
  card_t piles[kMaxPiles][kPileRoom] = {};
  int pile_len[kMaxPiles] = {};
  int pile_top[kMaxPiles] = {};  // index of the top card, -1 for an empty column
  card_t cells[kMaxCells] = {};
  card_t out[kPatSuitCount] = {};
  std::uint32_t pile_hash[kMaxPiles] = {};
  std::uint64_t pile_mask[kMaxPiles] = {};  // set of the cards of each column (cardBit)
  int pile_id[kMaxPiles] = {};
  int pile_order[kMaxPiles] = {};
  int pile_slot[kMaxPiles] = {};
  MOVE candidates[kCandidateRoom] = {};
  // No card byte occurs twice among the columns and cells of the run's layout, so a column's
  // card set tells how often it holds a card. Moves keep this true.
  bool cards_distinct = false;
  // Set at the start of a run from the stacking test: the cards each card may lie on.
  std::uint64_t onto_cards[64] = {};
  // Scratch of the move generator, zero between calls: the columns whose top is each card.
  std::uint16_t top_columns[64] = {};

  // Column-content registry of one run.
  pile_entry* pile_buckets[kPileBuckets] = {};
  pile_entry* pile_by_id[kMaxPileIds] = {};
  int next_pile_id = 0;
  int key_bytes = 12;
  RunArena run_arena;  // pile and cluster entries

  // Queues and store of one run.
  pos* queue_head[kQueueCount] = {};
  pos* queue_tail[kQueueCount] = {};
  int max_queue = 0;
  int sweep_pos = 0;
  int sweep_min = 0;
  KeyStore store;                       // every key seen in the run
  std::unique_ptr<store_block> blocks;  // positions: the current block heads the chain
  pos* free_positions = nullptr;
  int position_bytes = 0;
  int positions_stored = 0;
  int positions_generated = 0;
  int blocks_allocated = 0;     // statistics: position blocks of the last run
  std::size_t store_bytes = 0;  // statistics: keys, table and position blocks at its end
  int status = kStatusFailed;

  // Limits of a run (0 for none) and a flag that stops it; a run stopped by either ends as
  // "no solution" with `stopped` set.
  std::int64_t position_limit = 0;  // positions generated
  std::size_t byte_limit = 0;       // keys, table and position blocks
  const std::atomic<bool>* cancel = nullptr;
  // The wall-clock end of a run, for checks that must answer in time whatever the machine.
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  bool stopped = false;

  // The answer: owned records, and the same pointers in playing order for the delegates.
  std::vector<HintResult*> results;

 private:
  std::vector<std::unique_ptr<HintResult>> owned_results_;
};

}  // namespace vorlane
