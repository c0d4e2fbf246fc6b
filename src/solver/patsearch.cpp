#include "solver/patsearch.h"

#include <algorithm>
#include <cmath>

#include "solver/AiRobot.h"
#include "solver/pat.h"

namespace vorlane {

void patsearch::doit() {
  engineglobal& g = robot_->global();
  for (int i = 0; i < kQueueCount; ++i) {
    g.queue_head[i] = nullptr;
    g.queue_tail[i] = nullptr;
  }
  g.max_queue = 0;

  pat& position = robot_->position();
  position.hash_layout();
  if (!position.pilesort()) return;
  MOVE none;
  pos* initial = position.new_position(nullptr, &none);
  if (initial == nullptr) return;
  queue_position(initial, 0);

  while (pos* p = dequeue_position()) {
    if (!solve(p)) free_position(p, 1);
    // The run's memory is released as a whole, so a stopped run need not drain its queues.
    if (g.stopped) break;
  }
}

bool patsearch::over_limits() {
  engineglobal& g = robot_->global();
  if (g.cancel != nullptr && g.cancel->load(std::memory_order_relaxed)) return true;
  if (g.position_limit > 0 && g.positions_generated >= g.position_limit) return true;
  if (g.deadline != std::chrono::steady_clock::time_point::max() && std::chrono::steady_clock::now() >= g.deadline)
    return true;
  if (g.byte_limit > 0 &&
      g.store.bytes() + static_cast<std::size_t>(g.blocks_allocated) * kBlockBytes > g.byte_limit) {
    return true;
  }
  return false;
}

bool patsearch::solve(pos* parent) {
  engineglobal& g = robot_->global();
  if (g.status != kStatusNoSolution) return false;
  if (over_limits()) {
    g.stopped = true;
    g.status = kStatusStoppedRun;
    return false;
  }
  if (parent->node->depth < parent->depth) return false;

  pat& position = robot_->position();
  int count = 0;
  auto moves = position.get_moves(parent, &count);
  if (!moves) return false;
  parent->children = static_cast<std::uint8_t>(count);

  // Undoing a move brings back the parent's columns exactly, so their ids are still valid:
  // keeping them spares looking the restored columns up again for every child.
  const int piles = g.num_piles;
  int ids[kMaxPiles];
  std::copy(g.pile_id, g.pile_id + piles, ids);
  auto undo = [&](const MOVE* move) {
    position.undo_move(move);
    std::copy(ids, ids + piles, g.pile_id);
  };

  // A child is expanded at once when a card reaches the foundation (its cluster differs) or
  // the parent has fewer moves than the cutoff; all others are queued.
  auto expandsAtOnce = [&](const MOVE& move) {
    return move.to_kind == kFoundation || count < g.cutoff;
  };

  bool needed = false;
  for (int i = 0; i < count;) {
    if (expandsAtOnce(moves[i])) {
      const MOVE* move = &moves[i++];
      position.make_move(move);
      pos* child = position.pilesort() ? position.new_position(parent, move) : nullptr;
      if (child == nullptr) {
        undo(move);
        --parent->children;
        continue;
      }
      const bool child_needed = solve(child);
      undo(move);
      if (!child_needed) free_position(child, 0);
      needed = needed || child_needed;
      continue;
    }

    // A run of children to queue: all are staged first, so that their lookups in the store
    // wait for memory together, then stored in move order. Nothing registers columns or
    // touches the store between them, so this finds, counts and queues exactly what taking
    // them one by one would.
    constexpr int kRun = 16;
    StagedPosition staged[kRun];
    bool keyed[kRun];
    int end = i;
    while (end < count && end - i < kRun && !expandsAtOnce(moves[end])) ++end;
    for (int k = i; k < end; ++k) {
      position.make_move(&moves[k]);
      keyed[k - i] = position.pilesort();
      if (keyed[k - i]) {
        position.stage_position(&staged[k - i]);
        g.store.prefetch(staged[k - i].hash);
      }
      undo(&moves[k]);
    }
    for (int k = i; k < end; ++k) {
      pos* child =
          keyed[k - i] ? position.new_position(parent, &moves[k], staged[k - i]) : nullptr;
      if (child == nullptr) {
        --parent->children;
        continue;
      }
      queue_position(child, moves[k].pri);
      needed = true;
    }
    i = end;
  }
  return needed;
}

int patsearch::queue_index(int pri, int cards_out) const {
  const engineglobal& g = robot_->global();
  int index = pri;
  if (cards_out >= 0 && cards_out <= 52) {
    index += g.queue_squash[cards_out];
  } else {
    const double* c = g.queue_coef;
    index += static_cast<int>(std::floor((c[0] * cards_out + c[1]) * cards_out + c[2] + 0.5));
  }
  if (index < 0) index = 0;
  if (index > kQueueCount - 1) index = kQueueCount - 1;
  return index;
}

void patsearch::queue_position(pos* position, int pri) {
  engineglobal& g = robot_->global();
  const int n = g.out[0] + g.out[1] + g.out[2] + g.out[3];
  const int index = queue_index(pri, n);
  if (index > g.max_queue) g.max_queue = index;

  position->queue = nullptr;
  if (g.queue_head[index] == nullptr) {
    g.queue_head[index] = position;
    g.queue_tail[index] = position;
  } else if (g.speed_mode) {
    position->queue = g.queue_head[index];
    g.queue_head[index] = position;
  } else {
    g.queue_tail[index]->queue = position;
    g.queue_tail[index] = position;
  }
}

pos* patsearch::dequeue_position() {
  engineglobal& g = robot_->global();
  bool last = false;
  do {
    --g.sweep_pos;
    if (g.sweep_pos < g.sweep_min) {
      if (last) return nullptr;
      g.sweep_pos = g.max_queue;
      --g.sweep_min;
      if (g.sweep_min < 0) g.sweep_min = g.max_queue;
      if (g.sweep_min == 0) last = true;
    }
  } while (g.queue_head[g.sweep_pos] == nullptr);

  pos* p = g.queue_head[g.sweep_pos];
  g.queue_head[g.sweep_pos] = p->queue;
  if (p->queue == nullptr) g.queue_tail[g.sweep_pos] = nullptr;

  while (g.queue_head[g.sweep_pos] == nullptr && g.sweep_pos == g.max_queue && g.max_queue > 0) {
    --g.sweep_pos;
    --g.max_queue;
    if (g.sweep_pos < g.sweep_min) g.sweep_min = g.sweep_pos;
  }

  // After a win the remaining positions are only released, never examined.
  if (g.status == kStatusNoSolution) robot_->position().unpack_position(p);
  return p;
}

void patsearch::free_position(pos* position, int all) {
  engineglobal& g = robot_->global();
  position->queue = g.free_positions;
  g.free_positions = position;
  if (!all) {
    if (position->parent != nullptr) --position->parent->children;
    return;
  }
  for (pos* p = position->parent; p != nullptr; p = p->parent) {
    if (--p->children != 0) break;
    p->queue = g.free_positions;
    g.free_positions = p;
  }
}

}  // namespace vorlane
