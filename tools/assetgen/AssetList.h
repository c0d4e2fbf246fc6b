#pragma once
// The generator's one list of everything it makes. Each entry knows its path under the
// resource root and how to draw or synthesise itself; the same list feeds the run, the
// manifest the tests read and the contact sheet.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace vorlane::assetgen {

using DrawFunction = std::function<void(cairo_t* cr, int width, int height)>;
// Mono samples in -1..1 at kSampleRate.
using SynthFunction = std::function<std::vector<float>()>;

struct PictureEntry {
    std::string path;  // relative to the resource root, e.g. "image/card/h_1.png"
    int width = 0;
    int height = 0;
    DrawFunction draw;
};

struct TextEntry {
    std::string path;  // e.g. "image/spinner.json"
    std::string content;
};

struct SoundEntry {
    std::string path;  // e.g. "sound/win.mp3"
    SynthFunction synth;
};

class AssetList {
public:
    void addPicture(std::string path, int width, int height, DrawFunction draw);
    // One copy per language folder ("image/", "image_tc/", "image_en/"); lang 0, 1, 2.
    void addLocalisedPicture(const std::string& name, int width, int height,
                             std::function<void(cairo_t*, int, int, int lang)> draw);
    void addSound(std::string path, SynthFunction synth);
    void addTextFile(std::string path, std::string content);

    const std::vector<PictureEntry>& pictures() const { return m_pictures; }
    const std::vector<SoundEntry>& sounds() const { return m_sounds; }
    const std::vector<TextEntry>& textFiles() const { return m_textFiles; }

private:
    std::vector<PictureEntry> m_pictures;
    std::vector<SoundEntry> m_sounds;
    std::vector<TextEntry> m_textFiles;
};

// Every picture that is not language-specific lives under this folder.
inline const char* const kImageFolder = "image/";
inline const char* const kLanguageFolders[3] = {"image/", "image_tc/", "image_en/"};

}  // namespace vorlane::assetgen
