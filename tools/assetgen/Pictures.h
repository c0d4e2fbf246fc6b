#pragma once
// Each group of pictures adds its entries to the list; main() runs them all.

#include "AssetList.h"

namespace vorlane::assetgen {

// Card faces are drawn at twice the table's card size (171 design pixels wide at 1440), in
// the 174:244 proportion the table geometry uses.
inline constexpr int kCardWidth = 348;
inline constexpr int kCardHeight = 488;

void addCardPictures(AssetList& list);      // faces, both court styles
void addTablePictures(AssetList& list);     // cell placeholders, selection, backgrounds
void addStagePictures(AssetList& list);     // stage list backgrounds, flags, buttons
void addInterfacePictures(AssetList& list); // icons, panels, buttons, marks, spinner
void addHeadPictures(AssetList& list);      // head icons, app icons
void addSounds(AssetList& list);

}  // namespace vorlane::assetgen
