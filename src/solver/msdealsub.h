#pragma once
// The numbered deal generator. Deal numbers 1 to 2^31 - 1 give the classic numbered deals;
// other 64-bit values give their own layouts (see msdeal).

#include <cstdint>

namespace vorlane {

class AiRobot;

class msdealsub {
 public:
  explicit msdealsub(AiRobot* robot) : robot_(robot) {}

  void srandp(unsigned int s);
  void srando(unsigned int s);
  // One generator step each: bits 16-31 (0..65535) and bits 16-30 (0..32767) of the new seed.
  int randp();
  int rando();

  // Deals number into the working position, over the state's num_piles columns.
  void msdeal(unsigned long number);

 private:
  AiRobot* robot_;
};

}  // namespace vorlane
