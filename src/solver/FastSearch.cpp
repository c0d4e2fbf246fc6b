// The fast solver's first search: depth first, children in order of how good the table looks
// after them, never entering a position twice. It ends with an answer, with the proof that
// there is none (every reachable position was entered), or at a limit.
#include <algorithm>
#include <new>

#include "solver/FastImprove.h"
#include "solver/FastMoves.h"
#include "solver/FastPositionSet.h"
#include "solver/FastSolver.h"

namespace vorlane::fast {
namespace {

constexpr int kCancelCheckEvery = 256;
// The restarts (see solve): the first run's positions, how many runs there are at most, how
// much each run shuffles, and how many of each table's children the narrow runs try.
constexpr std::int64_t kFirstRunPositions = 200;
constexpr int kRuns = 16;
constexpr int kNoisePerRun = 6;
constexpr int kVariantsPerLength = 2;
constexpr int kNarrowWidth = 3;
constexpr int kWidthGrowth = 2;
constexpr int kWidestNarrow = 5;

struct Frame {
  Move move;                  // the move that led here (unused for the first frame)
  std::uint32_t autoBegin;    // its automatic moves in the search's list
  std::uint32_t autoCount;
  std::uint32_t childBegin;   // its children in the search's list
  std::uint32_t next;         // the next child to try
  std::uint32_t childEnd;
};

// The stacks of a search, kept from run to run so that short runs need not allocate them.
struct SearchStacks {
  std::vector<Frame> frames;
  std::vector<Move> children;
  std::vector<AutoMove> autos;
};

struct ScoredMove {
  int score;
  int order;
  Move move;
};

class DepthFirst {
 public:
  // A run may enter at most runLimit positions (0: no limit of its own); noise > 0 shuffles
  // children of nearly equal promise, differently for every seed; width > 0 tries only that
  // many of each table's best children.
  DepthFirst(const Table& start, const Limits& limits, std::int64_t runLimit, std::uint32_t seed,
             int noise, int width, SearchStacks& stacks)
      : table_(start), limits_(limits), runLimit_(runLimit), seed_(seed), noise_(noise), width_(width),
        frames_(stacks.frames), children_(stacks.children), autos_(stacks.autos) {
    frames_.clear();
    children_.clear();
    autos_.clear();
  }

  // positions counts every position entered, over all runs.
  Outcome run(PositionSet& seen, std::int64_t& positions);
  bool stoppedAtRunLimit() const { return stoppedAtRunLimit_; }
  // The run left children out and ran out of the others before its limit.
  bool exhaustedNarrow() const { return exhaustedNarrow_; }
  // The moves from the start to the won table, as the search played them.
  Line line() const;
  std::size_t bytes() const {
    return frames_.capacity() * sizeof(Frame) + children_.capacity() * sizeof(Move) +
           autos_.capacity() * sizeof(AutoMove);
  }

 private:
  void pushFrame(const Move& move, std::uint32_t autoBegin, std::uint32_t autoCount, PositionSet& seen);
  int playAutomatic();
  int playAutomaticAfter(const Move& m);

  int shuffle(const Move& m) {
    seed_ = seed_ * 1664525u + 1013904223u + (static_cast<std::uint32_t>(m.from) << 8) + m.to;
    return static_cast<int>((seed_ >> 16) % static_cast<std::uint32_t>(noise_));
  }

  Table table_;
  const Limits& limits_;
  std::int64_t runLimit_;
  std::uint32_t seed_;
  int noise_;
  int width_;
  bool stoppedAtRunLimit_ = false;
  bool exhaustedNarrow_ = false;
  std::vector<Frame>& frames_;
  std::vector<Move>& children_;
  std::vector<AutoMove>& autos_;
};

int DepthFirst::playAutomatic() {
  AutoMove buffer[52];
  const int n = table_.playAutomatic(buffer, 52);
  autos_.insert(autos_.end(), buffer, buffer + n);
  return n;
}

int DepthFirst::playAutomaticAfter(const Move& m) {
  AutoMove buffer[52];
  const int n = table_.playAutomaticAfter(m, buffer, 52);
  autos_.insert(autos_.end(), buffer, buffer + n);
  return n;
}

// Orders the children of the table by how good the table looks after each, leaving out the
// ones already seen.
void DepthFirst::pushFrame(const Move& move, std::uint32_t autoBegin, std::uint32_t autoCount,
                           PositionSet& seen) {
  Move moves[kMoveRoom];
  const int n = generateMoves(table_, moves, width_ > 0 ? Breadth::kNarrow : Breadth::kEveryMove);
  ScoredMove scored[kMoveRoom];
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    table_.apply(moves[i]);
    AutoMove autos[52];
    const int a = table_.playAutomaticAfter(moves[i], autos, 52);
    if (!seen.contains(table_.key())) {
      const int score = evaluate(table_) + (noise_ > 0 ? shuffle(moves[i]) : 0);
      scored[kept++] = {score, i, moves[i]};
    }
    table_.undoAutomatic(autos, a);
    table_.undo(moves[i]);
  }
  std::sort(scored, scored + kept, [](const ScoredMove& x, const ScoredMove& y) {
    return x.score != y.score ? x.score < y.score : x.order < y.order;
  });
  const auto begin = static_cast<std::uint32_t>(children_.size());
  if (width_ > 0 && kept > width_) kept = width_;
  for (int i = 0; i < kept; ++i) children_.push_back(scored[i].move);
  frames_.push_back({move, autoBegin, autoCount, begin, begin, static_cast<std::uint32_t>(children_.size())});
}

Outcome DepthFirst::run(PositionSet& seen, std::int64_t& positions) {
  const std::int64_t first = positions;
  bool refused = false;  // a position could not be recorded: exhausting proves nothing
  try {
    const int rootAutos = playAutomatic();
    if (seen.insert(table_.key()) == PositionSet::kFull) return Outcome::kUnknown;
    ++positions;
    if (table_.won()) {
      frames_.push_back({Move{}, 0, static_cast<std::uint32_t>(rootAutos), 0, 0, 0});
      return Outcome::kSolved;
    }
    pushFrame(Move{}, 0, static_cast<std::uint32_t>(rootAutos), seen);

    while (!frames_.empty()) {
      Frame& top = frames_.back();
      if (top.next == top.childEnd) {
        table_.undoAutomatic(autos_.data() + top.autoBegin, static_cast<int>(top.autoCount));
        if (frames_.size() > 1) table_.undo(top.move);
        children_.resize(top.childBegin);
        autos_.resize(top.autoBegin);
        frames_.pop_back();
        continue;
      }
      const Move move = children_[top.next++];
      table_.apply(move);
      const auto autoBegin = static_cast<std::uint32_t>(autos_.size());
      const int autoCount = playAutomaticAfter(move);
      const PositionSet::Result added = seen.insert(table_.key());
      if (added != PositionSet::kAdded) {
        refused = refused || added == PositionSet::kFull;
        table_.undoAutomatic(autos_.data() + autoBegin, autoCount);
        autos_.resize(autoBegin);
        table_.undo(move);
        if (added == PositionSet::kFull) return Outcome::kUnknown;
        continue;
      }
      ++positions;
      if (table_.won()) {
        frames_.push_back({move, autoBegin, static_cast<std::uint32_t>(autoCount), 0, 0, 0});
        return Outcome::kSolved;
      }
      if (positions % kCancelCheckEvery == 0) {
        if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) return Outcome::kCancelled;
      }
      if (limits_.positions > 0 && positions >= limits_.positions) return Outcome::kUnknown;
      if (runLimit_ > 0 && positions - first >= runLimit_) {
        stoppedAtRunLimit_ = true;
        return Outcome::kUnknown;
      }
      pushFrame(move, autoBegin, static_cast<std::uint32_t>(autoCount), seen);
    }
  } catch (const std::bad_alloc&) {
    return Outcome::kUnknown;
  }
  if (width_ > 0) {
    // Children were left out: running out of them proves nothing.
    exhaustedNarrow_ = true;
    return Outcome::kUnknown;
  }
  return refused ? Outcome::kUnknown : Outcome::kUnsolvable;
}

Line DepthFirst::line() const {
  Line line;
  for (std::size_t i = 1; i < frames_.size(); ++i) line.push_back(frames_[i].move);
  return line;
}

}  // namespace

std::vector<HintResult> playLine(const Table& start, const Line& line) {
  Table t = start;
  std::vector<HintResult> out;
  playOutAutomatic(t, out);
  for (const Move& m : line) {
    playOut(t, m, out);
    playOutAutomatic(t, out);
  }
  return out;
}

Answer solve(const Table& start, const Limits& limits) {
  Answer answer;
  if (!start.holdsEachCardOnce()) {
    answer.outcome = Outcome::kRejected;
    return answer;
  }
  Table table = start;
  table.rehash();
  // A depth-first search that goes wrong early can spend a very long time below that mistake,
  // while another order of the children would have found an answer at once. So the search is
  // a series of short runs that try only the best few children of every table: two variants
  // (two orders of the children) take turns, each run of a variant twice as long as its last
  // and its children shuffled a little more. A narrow run that runs out of children is followed
  // by wider ones. The last runs try every child and have no limit of their own, so an
  // unsolvable deal is still proven so.
  Line line;
  int width = kNarrowWidth;
  PositionSet seen;
  if (!seen.open(limits.tableBytes)) return answer;
  SearchStacks stacks;
  for (int run = 0;; ++run) {
    const int attempt = run / kVariantsPerLength;
    const std::uint32_t variant = limits.variant + static_cast<std::uint32_t>(run % kVariantsPerLength);
    const std::int64_t runLimit = kFirstRunPositions << attempt;
    const bool last = attempt + 1 >= kRuns || width > kWidestNarrow;
    if (run > 0) seen.clear();
    // A variant other than the first shuffles from its first run on, each differently.
    const int shuffled = attempt + (variant > 0 ? 1 : 0);
    const auto seed = (static_cast<std::uint32_t>(attempt) + variant * 7919u) * 2654435761u;
    DepthFirst search(table, limits, last ? 0 : runLimit, seed, kNoisePerRun * shuffled, last ? 0 : width, stacks);
    answer.outcome = search.run(seen, answer.positions);
    answer.peakBytes = std::max(answer.peakBytes, seen.bytes() + search.bytes());
    if (answer.outcome == Outcome::kSolved) {
      line = search.line();
      break;
    }
    if (search.exhaustedNarrow()) {
      width += kWidthGrowth;
      continue;
    }
    if (!search.stoppedAtRunLimit()) return answer;
  }
  if (limits.improvePositions > 0 || limits.improveSeconds > 0) {
    answer.peakBytes = std::max(answer.peakBytes, shortenLine(table, line, limits, answer.positions));
  }
  answer.moves = playLine(table, line);
  return answer;
}

}  // namespace vorlane::fast
