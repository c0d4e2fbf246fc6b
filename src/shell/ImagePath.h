#pragma once
// Pictures that carry words come in one version per language: "image/" (simplified Chinese,
// and every picture without words), "image_tc/" and "image_en/". The list of such pictures is
// "localizable/locimagelist.xml", keyed by the bare file name.

#include <string>

namespace vorlane {

// The resource name of a picture: its language folder followed by `name` unchanged, folder
// part and extension included ("card/back.png" gives "image/card/back.png").
std::string getImagePathWidthName(const std::string& name);

// The run's language (AppParam::getLang).
int currentLanguage();

}  // namespace vorlane
