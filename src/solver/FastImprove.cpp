#include "solver/FastImprove.h"

#include <algorithm>
#include <ctime>
#include <new>
#include <unordered_map>

#include "solver/FastMoves.h"
#include "solver/FastPositionSet.h"

namespace vorlane::fast {
namespace {

constexpr int kFirstBeamWidth = 8;
constexpr int kWidestBeam = 1 << 16;
constexpr double kBeamShare = 0.92;

struct KeyHash {
  std::size_t operator()(const PositionKey& k) const { return static_cast<std::size_t>(k.a); }
};

double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class Budget {
 public:
  explicit Budget(const Limits& limits) : limits_(limits), deadline_(threadSeconds() + limits.improveSeconds) {}
  // Counts one table looked at; false once the limits are spent.
  bool spend() {
    ++used_;
    if (limits_.improvePositions > 0 && used_ >= limits_.improvePositions) return false;
    if ((used_ & 255) == 0) {
      if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) return false;
      if (limits_.improveSeconds > 0 && threadSeconds() > deadline_) return false;
    }
    return true;
  }
  std::int64_t used() const { return used_; }
  bool left() {
    if (limits_.improvePositions > 0 && used_ >= limits_.improvePositions) return false;
    if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) return false;
    return limits_.improveSeconds <= 0 || threadSeconds() <= deadline_;
  }

 private:
  const Limits& limits_;
  double deadline_;
  std::int64_t used_ = 0;
};

// The foundation moves are the same in every answer (each card goes home once), so a move's
// cost is the single-card moves it takes besides them.
int costOf(const Table& t, const Move& m) {
  if (m.kind == MoveKind::kColumnToFoundation || m.kind == MoveKind::kCellToFoundation) return 0;
  return singleMovesOf(t, m);
}

// A move told by its cards rather than by its places. The tables along the answer are matched
// by key, which does not see the order of the columns or cells, so a table reached by a short
// cut may hold the same columns in other places than the answer's own table there.
struct CardMove {
  MoveKind kind;
  card_t card;  // the card moved, or the lowest card of the run
  card_t onto;  // the card it lands on; 0 into an empty column
};

CardMove describe(const Table& t, const Move& m) {
  switch (m.kind) {
    case MoveKind::kColumnToFoundation:
    case MoveKind::kColumnToCell:
      return {m.kind, t.top(m.from), 0};
    case MoveKind::kCellToFoundation:
      return {m.kind, t.cells[m.from], 0};
    case MoveKind::kColumnToColumn:
      return {m.kind, t.cols[m.from][t.len[m.from] - m.count], t.top(m.to)};
    case MoveKind::kCellToColumn:
      return {m.kind, t.cells[m.from], t.top(m.to)};
  }
  return {};
}

bool resolve(const Table& t, const CardMove& c, Move& m) {
  int from = -1, count = 1;
  if (c.kind == MoveKind::kCellToFoundation || c.kind == MoveKind::kCellToColumn) {
    for (int i = 0; i < kCells; ++i) {
      if (t.cells[i] == c.card) from = i;
    }
  } else {
    for (int w = 0; w < kColumns && from < 0; ++w) {
      for (int k = 0; k < t.len[w]; ++k) {
        if (t.cols[w][k] == c.card) {
          from = w;
          count = t.len[w] - k;
        }
      }
    }
  }
  if (from < 0) return false;
  int to = -1;
  switch (c.kind) {
    case MoveKind::kColumnToFoundation:
    case MoveKind::kCellToFoundation:
      to = cardSuit(c.card);
      break;
    case MoveKind::kColumnToCell:
      for (int i = kCells - 1; i >= 0; --i) {
        if (t.cells[i] == 0) to = i;
      }
      break;
    case MoveKind::kColumnToColumn:
    case MoveKind::kCellToColumn:
      for (int w = kColumns - 1; w >= 0; --w) {
        if (w != from && (c.onto == 0 ? t.len[w] == 0 : t.top(w) == c.onto)) to = w;
      }
      break;
  }
  if (to < 0) return false;
  m = {c.kind, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(count)};
  return true;
}

struct Step {
  int cost = 0;
  int from = -1;
  CardMove moves[2] = {};
  int moveCount = 0;
};

// One pass; false when it found nothing better or the budget ran out (what it found by then is
// kept).
bool shortenOnce(const Table& start, Line& line, Budget& budget, std::size_t& peakBytes) {
  std::vector<Table> tables;
  tables.reserve(line.size() + 1);
  Table t = start;
  AutoMove autos[52];
  t.playAutomatic(autos, 52);
  tables.push_back(t);
  std::vector<int> lineCost;
  for (const Move& m : line) {
    lineCost.push_back(costOf(t, m));
    t.apply(m);
    t.playAutomatic(autos, 52);
    tables.push_back(t);
  }
  std::unordered_map<PositionKey, int, KeyHash> index;
  index.reserve(tables.size() * 2);
  for (std::size_t i = 0; i < tables.size(); ++i) index[tables[i].key()] = static_cast<int>(i);
  peakBytes = std::max(peakBytes, tables.capacity() * sizeof(Table) + index.size() * 64);

  const int n = static_cast<int>(tables.size());
  std::vector<Step> best(n);
  constexpr int kUnreached = 1 << 30;
  for (auto& s : best) s.cost = kUnreached;
  best[0].cost = 0;
  auto relax = [&](int from, int to, int cost, const CardMove* moves, int count) {
    if (to <= from || best[from].cost + cost >= best[to].cost) return;
    best[to].cost = best[from].cost + cost;
    best[to].from = from;
    best[to].moveCount = count;
    for (int k = 0; k < count; ++k) best[to].moves[k] = moves[k];
  };
  auto later = [&](Table& table, int after) {
    const auto it = index.find(table.key());
    return it != index.end() && it->second > after ? it->second : -1;
  };

  bool spent = false;
  for (int i = 0; i + 1 < n; ++i) {
    const CardMove own = describe(tables[i], line[i]);
    relax(i, i + 1, lineCost[i], &own, 1);
    if (spent) continue;
    Table here = tables[i];
    Move first[kMoveRoom];
    const int n1 = generateMoves(here, first);
    for (int a = 0; a < n1 && !spent; ++a) {
      if (!budget.spend()) {
        spent = true;
        break;
      }
      const int cost1 = costOf(here, first[a]);
      const CardMove firstMove = describe(here, first[a]);
      here.apply(first[a]);
      AutoMove autos1[52];
      const int auto1 = here.playAutomaticAfter(first[a], autos1, 52);
      if (const int j = later(here, i); j >= 0) relax(i, j, cost1, &firstMove, 1);
      Move second[kMoveRoom];
      const int n2 = here.won() ? 0 : generateMoves(here, second);
      for (int b = 0; b < n2 && !spent; ++b) {
        if (!budget.spend()) {
          spent = true;
          break;
        }
        const int cost2 = costOf(here, second[b]);
        const CardMove pair[2] = {firstMove, describe(here, second[b])};
        here.apply(second[b]);
        AutoMove autos2[52];
        const int auto2 = here.playAutomaticAfter(second[b], autos2, 52);
        if (const int j = later(here, i); j >= 0) relax(i, j, cost1 + cost2, pair, 2);
        here.undoAutomatic(autos2, auto2);
        here.undo(second[b]);
      }
      here.undoAutomatic(autos1, auto1);
      here.undo(first[a]);
    }
  }

  int total = 0;
  for (int c : lineCost) total += c;
  if (best[n - 1].cost >= total) return false;
  std::vector<CardMove> path;
  for (int j = n - 1; j > 0; j = best[j].from) {
    for (int k = best[j].moveCount - 1; k >= 0; --k) path.push_back(best[j].moves[k]);
  }
  Line shorter;
  Table replay = start;
  replay.playAutomatic(autos, 52);
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    Move m;
    // Every step was found legal on a table with the same columns and cells; should one not
    // resolve, the answer found before stands.
    if (!resolve(replay, *it, m)) return false;
    shorter.push_back(m);
    replay.apply(m);
    replay.playAutomatic(autos, 52);
  }
  if (!replay.won()) return false;
  line = std::move(shorter);
  return !spent;
}


// A table in 68 bytes: the column lengths, free cells and foundations, then the columns' cards
// one after the other. The columns keep their places, so moves recorded from a table apply to
// it as unpacked.
struct PackedTable {
  std::uint8_t len[kColumns];
  card_t cells[kCells];
  std::uint8_t home[kPatSuitCount];
  card_t cards[52];
};

void pack(const Table& t, PackedTable& p) {
  int at = 0;
  for (int w = 0; w < kColumns; ++w) {
    p.len[w] = t.len[w];
    for (int k = 0; k < t.len[w]; ++k) p.cards[at++] = t.cols[w][k];
  }
  for (int i = 0; i < kCells; ++i) p.cells[i] = t.cells[i];
  for (int s = 0; s < kPatSuitCount; ++s) p.home[s] = t.home[s];
}

void unpack(const PackedTable& p, Table& t) {
  int at = 0;
  for (int w = 0; w < kColumns; ++w) {
    t.len[w] = p.len[w];
    for (int k = 0; k < p.len[w]; ++k) t.cols[w][k] = p.cards[at++];
  }
  for (int i = 0; i < kCells; ++i) t.cells[i] = p.cells[i];
  for (int s = 0; s < kPatSuitCount; ++s) t.home[s] = p.home[s];
  t.rehash();
}

// Cards that must still move at least once before they can go home: each one lying above a
// lower card of its own suit.
int movesStillNeeded(const Table& t) {
  int needed = 0;
  for (int w = 0; w < kColumns; ++w) {
    int lowest[kPatSuitCount] = {99, 99, 99, 99};
    for (int k = 0; k < t.len[w]; ++k) {
      const card_t card = t.cols[w][k];
      const int suit = cardSuit(card);
      if (cardRank(card) > lowest[suit]) ++needed;
      if (cardRank(card) < lowest[suit]) lowest[suit] = cardRank(card);
    }
  }
  return needed;
}

// How much a single-card move weighs against how good the table looks, when a beam keeps its
// best tables.
constexpr int kCostWeight = 3;

// A beam search: the tables one move deeper than the kept ones, of which only the `width` that
// look best (their cost so far counted in) are kept in turn. False when it found no answer
// cheaper than `bound` (or the budget ran out first).
bool beamSearch(const Table& start, int width, int bound, Budget& budget, Line& line,
                std::size_t& peakBytes) {
  struct Node {
    PackedTable table;
    std::uint32_t parent;
    Move move;
    int cost;
  };
  struct Candidate {
    int score;
    Node node;
  };
  std::vector<Node> nodes;
  std::vector<Candidate> candidates;
  PositionSet seen;
  if (!seen.open(std::size_t{8} << 20)) return false;
  int best = bound;
  std::int64_t won = -1;
  try {
    Table t = start;
    AutoMove autos[52];
    t.playAutomatic(autos, 52);
    nodes.push_back({});
    pack(t, nodes[0].table);
    seen.insert(t.key());
    std::vector<std::uint32_t> layer{0};
    while (!layer.empty()) {
      candidates.clear();
      for (const std::uint32_t index : layer) {
        unpack(nodes[index].table, t);
        const int cost = nodes[index].cost;
        Move moves[kMoveRoom];
        const int n = generateMoves(t, moves);
        for (int i = 0; i < n; ++i) {
          if (!budget.spend()) {
            layer.clear();
            break;
          }
          const int childCost = cost + costOf(t, moves[i]);
          if (childCost >= best) continue;
          t.apply(moves[i]);
          const int a = t.playAutomaticAfter(moves[i], autos, 52);
          if (t.won()) {
            best = childCost;
            nodes.push_back({{}, index, moves[i], childCost});
            won = static_cast<std::int64_t>(nodes.size()) - 1;
          } else if (childCost + movesStillNeeded(t) < best && seen.insert(t.key()) == PositionSet::kAdded) {
            candidates.push_back({evaluate(t) + kCostWeight * childCost, {{}, index, moves[i], childCost}});
            pack(t, candidates.back().node.table);
          }
          t.undoAutomatic(autos, a);
          t.undo(moves[i]);
        }
      }
      if (candidates.size() > static_cast<std::size_t>(width)) {
        std::nth_element(candidates.begin(), candidates.begin() + width, candidates.end(),
                         [](const Candidate& x, const Candidate& y) { return x.score < y.score; });
        candidates.resize(static_cast<std::size_t>(width));
      }
      std::vector<std::uint32_t> next;
      for (const Candidate& c : candidates) {
        if (c.node.cost >= best) continue;
        next.push_back(static_cast<std::uint32_t>(nodes.size()));
        nodes.push_back(c.node);
      }
      if (!layer.empty()) layer = std::move(next);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  peakBytes = std::max(peakBytes, nodes.capacity() * sizeof(Node) + seen.bytes());
  if (won < 0) return false;
  line.clear();
  for (auto n = static_cast<std::uint32_t>(won); n != 0; n = nodes[n].parent) line.push_back(nodes[n].move);
  std::reverse(line.begin(), line.end());
  return true;
}

// The single-card moves of a line besides the foundation moves.
int costOfLine(const Table& start, const Line& line) {
  Table t = start;
  AutoMove autos[52];
  t.playAutomatic(autos, 52);
  int total = 0;
  for (const Move& m : line) {
    total += costOf(t, m);
    t.apply(m);
    t.playAutomatic(autos, 52);
  }
  return total;
}

}  // namespace

std::size_t shortenLine(const Table& start, Line& line, const Limits& limits, std::int64_t& positions) {
  // Beams ever twice as wide, each looking for an answer cheaper than the best so far, take
  // most of the budget; joining up the best answer's tables takes the rest. (Joining up every
  // beam's answer would cost about as much as the beams themselves.)
  Limits forBeams = limits;
  forBeams.improveSeconds = limits.improveSeconds * kBeamShare;
  forBeams.improvePositions = static_cast<std::int64_t>(static_cast<double>(limits.improvePositions) * kBeamShare);
  const double begun = threadSeconds();
  std::size_t peakBytes = 0;
  Budget beams(forBeams);
  int best = costOfLine(start, line);
  for (int width = kFirstBeamWidth; width <= kWidestBeam && beams.left(); width *= 2) {
    Line candidate;
    if (!beamSearch(start, width, best, beams, candidate, peakBytes)) continue;
    const int cost = costOfLine(start, candidate);
    if (cost < best) {
      best = cost;
      line = std::move(candidate);
    }
  }
  Limits forJoining = limits;
  forJoining.improveSeconds = std::max(1e-6, limits.improveSeconds - (threadSeconds() - begun));
  forJoining.improvePositions = std::max<std::int64_t>(1, limits.improvePositions - beams.used());
  if (limits.improveSeconds <= 0) forJoining.improveSeconds = 0;
  if (limits.improvePositions <= 0) forJoining.improvePositions = 0;
  Budget joining(forJoining);
  while (shortenOnce(start, line, joining, peakBytes)) {
  }
  positions += beams.used() + joining.used();
  return peakBytes;
}

}  // namespace vorlane::fast
