#pragma once
// Values the play page and the card table share.

namespace vorlane {

// What the table shows. The table treats only FeatureBrowse differently.
enum AppFeatureType : int {
    FeatureNormal = 0,
    FeatureWindowsFreeCell = 1,  // a numbered deal
    FeatureGuanka = 2,           // a stage
    FeatureBrowse = 3,           // stepping through a solver answer
    FeatureLoadGame = 4,         // a saved game
};

enum GameOverType : int {
    GameOverWin = 0,
    GameOverNoMove = 1,
};

}  // namespace vorlane
