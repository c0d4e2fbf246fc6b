#pragma once
// Difficulty levels and what a counted win at each is worth.

namespace vorlane {

enum GameLevelType : int {
  LevelEasy = 1,
  LevelNormal = 2,
  LevelHard = 3,
  LevelExpert = 4,
  LevelMaster = 5,
  LevelRandom = 6,
};

// Points for a won game that earns points. Numbered deals are LevelNormal. An unknown level
// pays like a random deal, so a damaged level in a file never pays more than an ordinary win.
constexpr int pointsForLevel(int level) {
  switch (level) {
    case LevelEasy: return 100;
    case LevelNormal: return 200;
    case LevelHard: return 400;
    case LevelExpert: return 800;
    case LevelMaster: return 1200;
    default: return 200;
  }
}

}  // namespace vorlane
