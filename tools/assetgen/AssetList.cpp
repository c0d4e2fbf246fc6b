#include "AssetList.h"

#include <utility>

namespace vorlane::assetgen {

void AssetList::addPicture(std::string path, int width, int height, DrawFunction draw)
{
    m_pictures.push_back({std::move(path), width, height, std::move(draw)});
}

void AssetList::addLocalisedPicture(const std::string& name, int width, int height,
                                    std::function<void(cairo_t*, int, int, int)> draw)
{
    for (int lang = 0; lang < 3; ++lang) {
        addPicture(std::string(kLanguageFolders[lang]) + name, width, height,
                   [draw, lang](cairo_t* cr, int w, int h) { draw(cr, w, h, lang); });
    }
}

void AssetList::addSound(std::string path, SynthFunction synth)
{
    m_sounds.push_back({std::move(path), std::move(synth)});
}

void AssetList::addTextFile(std::string path, std::string content)
{
    m_textFiles.push_back({std::move(path), std::move(content)});
}

}  // namespace vorlane::assetgen
