#pragma once
// Position arithmetic of the solver: applying and undoing moves on the working position, column
// hashes and ids, packed keys, and the candidate moves with their priorities.

#include <memory>

#include "solver/KeyStore.h"
#include "solver/SolverRecords.h"

namespace vorlane {

class AiRobot;

class pat {
 public:
  explicit pat(AiRobot* robot) : robot_(robot) {}

  void make_move(const MOVE* move);
  void undo_move(const MOVE* move);

  void hashpile(int column);
  void hash_layout();
  // Id of the column's content, registering it if new; -1 when the registry is full or out of
  // memory.
  int get_pilenum(int column);
  // Gives every column an id and sets the canonical order. False when a column could not get an
  // id; the position then has no key and must be neither stored nor expanded.
  bool pilesort();
  int wcmp(int a, int b) const;

  // Writes the packed key of the working position (key_bytes bytes) to key.
  void pack_position(unsigned char* key) const;
  void unpack_position(const pos* position);

  int get_possible_moves(int* automatic, int* foundation_count);
  std::unique_ptr<MOVE[]> get_moves(pos* parent, int* count);
  void prioritize(MOVE* moves, int n);
  void mark_irreversible(int n);
  bool good_automove(int suit, int rank) const;

  void init_buckets();
  void free_buckets();

  // The stored position for the working position reached from parent by move, or none when it
  // is known already (at no shorter depth) or memory is exhausted.
  pos* new_position(pos* parent, const MOVE* move);
  // Makes the working position ready for the store (pilesort must have run), and stores a
  // position staged that way.
  void stage_position(StagedPosition* staged) const;
  pos* new_position(pos* parent, const MOVE* move, const StagedPosition& staged);
  // Turns the path to a won position into the answer records.
  void win(pos* position);

 private:
  AiRobot* robot_;
};

}  // namespace vorlane
