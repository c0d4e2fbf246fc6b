// The generated resources as the game finds them in the resource root: every picture the
// pages name is there at a usable size, the nine-slice panels stretch cleanly, and the sound
// effects are valid MP3 of the right length.

#include <cairo.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ends in a slash, so the tests append relative paths to it directly.
const std::string kRoot = VORLANE_BINARY_DIR "/assets/";

// A file that cannot be opened reads as empty text, which pngSize and mp3Info report as invalid,
// so a missing file needs no separate check.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The defaults stand for a failed read: not valid, 0 by 0.
struct PngSize {
    bool valid = false;
    int width = 0, height = 0;
};

// The size from the IHDR chunk, which a PNG must start with.
PngSize pngSize(const std::string& path)
{
    const std::string data = readFile(path);
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The signature takes 8 bytes, the chunk length 4, the chunk type 4, and width and height 4
    // each, so 24 bytes are the least that hold both sizes. Checking this first keeps the reads at
    // 16 and 20 inside the data.
    if (data.size() < 24 || data.compare(0, 8, signature, 8) != 0 ||
        data.compare(12, 4, "IHDR") != 0)
        return {};
    // PNG stores numbers with the high byte first: 00 00 01 56 gives 342. The casts to uint8_t
    // keep bytes of 0x80 and above from turning negative before the shift.
    auto be32 = [&](size_t at) {
        return static_cast<int>((static_cast<uint8_t>(data[at]) << 24) |
                                (static_cast<uint8_t>(data[at + 1]) << 16) |
                                (static_cast<uint8_t>(data[at + 2]) << 8) |
                                static_cast<uint8_t>(data[at + 3]));
    };
    return {true, be32(16), be32(20)};
}

struct Mp3Info {
    bool valid = false;
    int frames = 0;
    double seconds = 0;
};

// Walks the MPEG-1 Layer III frame headers from start to end; any gap or bad header makes
// the file invalid, which is what a strict decoder would refuse.
Mp3Info mp3Info(const std::string& path)
{
    const std::string data = readFile(path);
    size_t at = 0;
    // An ID3v2 tag may come before the audio. Its length is held in four bytes of seven bits each
    // and leaves out the 10-byte tag header: 00 00 02 01 means 2 * 128 + 1 = 257, so the first
    // frame is expected at 267.
    if (data.compare(0, 3, "ID3") == 0 && data.size() >= 10) {
        const size_t tag = (static_cast<uint8_t>(data[6]) << 21) |
                           (static_cast<uint8_t>(data[7]) << 14) |
                           (static_cast<uint8_t>(data[8]) << 7) | static_cast<uint8_t>(data[9]);
        at = 10 + tag;
    }
    // Kilobits per second by the header's four-bit index, then samples per second by its two-bit
    // index. Index 15 and rate index 3 have no entry here, so the loop must reject them before the
    // lookup.
    static const int bitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int rates[] = {44100, 48000, 32000};
    Mp3Info info;
    int rate = 0;
    // Each pass reads one four-byte header and jumps to where the next must begin; the sound data
    // between them is not looked at.
    while (at + 4 <= data.size()) {
        const auto b1 = static_cast<uint8_t>(data[at + 1]), b2 = static_cast<uint8_t>(data[at + 2]);
        // The second byte may be 0xFA or 0xFB, as the lowest bit only tells whether a checksum
        // follows the header.
        if (static_cast<uint8_t>(data[at]) != 0xFF || (b1 & 0xFE) != 0xFA)
            return {};
        const int bitrateIndex = b2 >> 4, rateIndex = (b2 >> 2) & 3;
        // Bitrate index 0 leaves the rate unstated, so the frame's length could not be worked out
        // from the table.
        if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
            return {};
        rate = rates[rateIndex];
        // A frame lasts 1152 samples, which makes 144 * bitrate / rate bytes, rounded down, plus
        // one if the padding bit is set. At 128 kbit/s and 44100 Hz that is 417 bytes, or 418 with
        // padding.
        at += static_cast<size_t>(144000 * bitrates[bitrateIndex] / rate + ((b2 >> 1) & 1));
        ++info.frames;
    }
    // A last frame that is cut short carries the position past the end, and one to three stray
    // bytes leave it before the end; both fail here. A file with no frame at all fails too.
    if (at != data.size() || info.frames == 0)
        return {};
    info.valid = true;
    // Uses the sample rate of the last frame for the whole file, so the length holds for files
    // that keep one rate throughout.
    info.seconds = info.frames * 1152.0 / rate;
    return info;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo answers a failed load with an error surface, not null, so callers test
// cairo_surface_status before they read pixels. The surface is destroyed with the returned
// pointer.
Surface loadPicture(const std::string& name)
{
    return Surface(cairo_image_surface_create_from_png((kRoot + "image/" + name).c_str()),
                   &cairo_surface_destroy);
}

// Gives 32 bits with alpha on top, then red, green and blue; in Cairo's ARGB32 the colours are
// already multiplied by alpha. The stride counts bytes, so the row is found before the cast. There
// is no range check: x and y must lie inside the picture.
uint32_t pixel(cairo_surface_t* s, int x, int y)
{
    const unsigned char* data = cairo_image_surface_get_data(s);
    return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x];
}

// Skips blank lines and those starting with "#". A missing file gives an empty list, so callers
// assert on the count before looping.
std::vector<std::string> lines(const std::string& path)
{
    std::vector<std::string> result;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#')
            result.push_back(line);
    }
    return result;
}

// Bare names ("newgame") that the language list marks as language-specific.
std::set<std::string> languageSpecificNames()
{
    std::set<std::string> names;
    tinyxml2::XMLDocument doc;
    const std::string text = readFile(kRoot + "localizable/locimagelist.xml");
    // A missing or malformed list yields the empty set.
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS)
        return names;
    const tinyxml2::XMLElement* root = doc.FirstChildElement();
    // The picture's name is the element's own name and the text "true" is the mark; elements with
    // other text are left out.
    for (const tinyxml2::XMLElement* e = root ? root->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement()) {
        if (e->GetText() && std::string(e->GetText()) == "true")
            names.insert(e->Name());
    }
    return names;
}

// Drops folder and extension, so "card/h_1.png" becomes "h_1", the form the language list uses.
std::string bareName(const std::string& name)
{
    return fs::path(name).stem().string();
}

TEST(AssetFiles, EveryManifestEntryExistsWithItsSize)
{
    const std::vector<std::string> manifest = lines(VORLANE_BINARY_DIR "/assets-manifest.txt");
    // Without this, an absent manifest would pass, since the loop below would have nothing to
    // check.
    ASSERT_FALSE(manifest.empty()) << "no manifest: was vorlane-assetgen run?";
    for (const std::string& line : manifest) {
        std::istringstream fields(line);
        std::string path;
        int width = 0, height = 0;
        // Each line holds a path, a width and a height. The sizes are compared for pictures alone;
        // sounds and JSON files leave the loop earlier.
        fields >> path >> width >> height;
        const std::string extension = fs::path(path).extension().string();
        if (extension == ".mp3") {
            EXPECT_TRUE(mp3Info(kRoot + path).valid) << path;
            continue;
        }
        if (extension == ".json") {
            rapidjson::Document doc;
            // Empty text is a parse error as well, so this also catches a missing file.
            doc.Parse(readFile(kRoot + path).c_str());
            EXPECT_FALSE(doc.HasParseError()) << path;
            continue;
        }
        const PngSize size = pngSize(kRoot + path);
        ASSERT_TRUE(size.valid) << path;
        EXPECT_EQ(size.width, width) << path;
        EXPECT_EQ(size.height, height) << path;
    }
}

TEST(AssetFiles, EveryPictureThePagesUseExistsInItsFolders)
{
    const std::set<std::string> localised = languageSpecificNames();
    const std::vector<std::string> names = lines(VORLANE_SOURCE_DIR "/tests/assets/required_pictures.txt");
    // Guards against a list that failed to load or was cut down, which would let the loop pass
    // with little checked.
    ASSERT_GT(names.size(), 100u);
    for (const std::string& name : names) {
        // A marked picture must be in all three folders; any other is needed in "image/" only.
        if (localised.count(bareName(name)) != 0) {
            for (const char* folder : {"image/", "image_tc/", "image_en/"})
                EXPECT_TRUE(pngSize(kRoot + folder + name).valid) << folder << name;
        } else {
            EXPECT_TRUE(pngSize(kRoot + "image/" + name).valid) << name;
        }
    }
}

TEST(AssetFiles, LanguageSpecificPicturesExistInEveryLanguageFolder)
{
    const std::set<std::string> localised = languageSpecificNames();
    ASSERT_FALSE(localised.empty());
    for (const std::string& bare : localised) {
        // The picture in "image/" sets the size that the other two folders are held to.
        const PngSize first = pngSize(kRoot + "image/" + bare + ".png");
        EXPECT_TRUE(first.valid) << bare;
        for (const char* folder : {"image_tc/", "image_en/"}) {
            const PngSize other = pngSize(kRoot + folder + bare + ".png");
            EXPECT_TRUE(other.valid) << folder << bare;
            // The pages place these pictures by their size, so every language matches.
            EXPECT_EQ(other.width, first.width) << folder << bare;
            EXPECT_EQ(other.height, first.height) << folder << bare;
        }
    }
}

TEST(AssetFiles, TouchAreaPicturesAreClearAndTenByTen)
{
    for (const char* name : {"transparent.png", "transparent1.png"}) {
        Surface s = loadPicture(name);
        ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << name;
        // The size checks are fatal because the loop below reads exactly 10 by 10 pixels.
        ASSERT_EQ(cairo_image_surface_get_width(s.get()), 10) << name;
        ASSERT_EQ(cairo_image_surface_get_height(s.get()), 10) << name;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(pixel(s.get(), x, y) >> 24, 0u) << name << " at " << x << "," << y;
    }
}

TEST(AssetFiles, NineSlicePanelsFitTheirCentresAndStretchWithoutSeams)
{
    // One row per panel. A negative cw or ch is added to the picture's size, so 1, 1, -2, -2 on a
    // 20 by 20 picture gives an 18 by 18 centre with a one-pixel border.
    struct Panel {
        const char* name;
        int cx, cy, cw, ch;  // stretchable centre; cw 0 means the 2x2 square in the middle
        int minWidth, minHeight;  // the smallest size a page draws it at
    };
    const Panel panels[] = {
        {"win_dlg_back.png", 102, 125, 1, 1, 1142, 1350},
        {"dlg-back.png", 0, 0, 0, 0, 1150, 550},
        {"theme-back.png", 0, 0, 0, 0, 1280, 1080},
        {"menu-back.png", 0, 0, 0, 0, 580, 200},
        {"infor-notify-back.png", 0, 0, 0, 0, 90, 100},
        {"blue-btn.png", 0, 0, 0, 0, 400, 176},
        {"blue-btn-press.png", 0, 0, 0, 0, 400, 176},
        {"me-login-back.png", 1, 1, -2, -2, 720, 490},  // one-pixel border
        {"textfield_bg.png", 0, 0, 0, 0, 1010, 130},
    };
    for (const Panel& p : panels) {
        Surface s = loadPicture(p.name);
        ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << p.name;
        const int w = cairo_image_surface_get_width(s.get());
        const int h = cairo_image_surface_get_height(s.get());
        int cx = p.cx, cy = p.cy, cw = p.cw, ch = p.ch;
        if (cw == 0) {
            // For a 40-pixel width this gives cx 19 and cw 2, so the centre covers columns 19 and
            // 20. The test is on cw alone, and the row's cx, cy and ch are replaced too.
            cx = w / 2 - 1, cy = h / 2 - 1, cw = 2, ch = 2;
        } else if (cw < 0) {
            cw += w, ch += h;
        }
        // Asks for at least one fixed pixel to the right of the centre, and below it in the next
        // check.
        EXPECT_GE(w, cx + cw + 1) << p.name;
        EXPECT_GE(h, cy + ch + 1) << p.name;
        // The fixed borders must fit into the smallest drawn size.
        EXPECT_LE(w - cw, p.minWidth) << p.name;
        EXPECT_LE(h - ch, p.minHeight) << p.name;
        // A centre of one or two pixels is repeated across the panel, so its columns and rows
        // must match from edge to edge or the stretch shows streaks; a wide centre is scaled.
        if (cw <= 2) {
            // Runs over the full height because the top and bottom borders are stretched sideways
            // along with the centre. Each centre column is compared with the first, so a one-pixel
            // centre has nothing to compare.
            for (int y = 0; y < h; ++y)
                for (int x = cx + 1; x < cx + cw; ++x)
                    ASSERT_EQ(pixel(s.get(), x, y), pixel(s.get(), cx, y)) << p.name << " row " << y;
        }
        // The same for rows, over the full width, since the side borders are stretched up and
        // down.
        if (ch <= 2) {
            for (int x = 0; x < w; ++x)
                for (int y = cy + 1; y < cy + ch; ++y)
                    ASSERT_EQ(pixel(s.get(), x, y), pixel(s.get(), x, cy))
                        << p.name << " column " << x;
        }
    }
}

TEST(AssetFiles, CardPicturesShareOneSizeInTheTableProportion)
{
    std::vector<std::string> names = {"card/freecell.png", "card/stack_h.png", "card/stack_c.png",
                                      "card/stack_d.png", "card/stack_s.png"};
    for (const char* suit : {"h", "c", "d", "s"}) {
        // Ranks 11 to 13 have a second picture, "_1". With the five bases that makes 5 + 4 * (13 +
        // 3) = 69 names.
        for (int rank = 1; rank <= 13; ++rank) {
            const std::string stem = std::string("card/") + suit + "_" + std::to_string(rank);
            names.push_back(stem + ".png");
            if (rank > 10)
                names.push_back(stem + "_1.png");
        }
    }
    // The first picture is checked for size and proportion, the others only against it. A missing
    // one reads as 0 by 0 and fails that comparison.
    const PngSize first = pngSize(kRoot + "image/" + names.front());
    ASSERT_TRUE(first.valid);
    // At least twice the 171-pixel card of a 1440-wide table, 174:244 like the geometry.
    EXPECT_GE(first.width, 342);
    // The tolerance allows for whole pixels: a width of 342 asks for 479.6, so 479 and 480 both
    // pass.
    EXPECT_NEAR(first.height, first.width * 244.0 / 174.0, 1.0);
    for (const std::string& name : names) {
        const PngSize size = pngSize(kRoot + "image/" + name);
        EXPECT_EQ(size.width, first.width) << name;
        EXPECT_EQ(size.height, first.height) << name;
    }
}

TEST(AssetFiles, CornerIndicesAreRedForHeartsAndDiamondsAndBlackForClubsAndSpades)
{
    // The suit letters follow the game's own order (h, c, d, s alternate colours), so a
    // mix-up between letter and suit shows as the wrong ink in the corner index.
    for (const char* suit : {"h", "c", "d", "s"}) {
        const bool red = suit[0] == 'h' || suit[0] == 'd';
        for (int rank = 1; rank <= 13; ++rank) {
            const std::string name = std::string("card/") + suit + "_" + std::to_string(rank) + ".png";
            Surface s = loadPicture(name);
            ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << name;
            // The most strongly inked pixel of the top-left index.
            int best = 1 << 30;
            uint32_t ink = 0;
            // Scans columns 10 to 74 and rows 10 to 149, so the picture must be at least 75 by
            // 150.
            for (int y = 10; y < 150; ++y) {
                for (int x = 10; x < 75; ++x) {
                    const uint32_t p = pixel(s.get(), x, y);
                    // Colours are multiplied by alpha, so a half-clear edge pixel would look
                    // darker than its real ink; only opaque pixels count.
                    if ((p >> 24) != 0xFF)
                        continue;
                    // The lowest channel sum is taken as the strongest ink: white gives 765, a red
                    // of 200, 30, 30 gives 260. The starting value of best lies above any possible
                    // sum, so the first opaque pixel always replaces it.
                    const int sum = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
                    if (sum < best)
                        best = sum, ink = p;
                }
            }
            const int r = (ink >> 16) & 0xFF, g = (ink >> 8) & 0xFF, b = ink & 0xFF;
            // Red ink needs a high red and a low green, while black ink needs all three channels
            // low, so swapped suits fail either way.
            if (red) {
                EXPECT_GT(r, 150) << name;
                EXPECT_LT(g, 80) << name;
            } else {
                EXPECT_LT(std::max({r, g, b}), 80) << name;
            }
        }
    }
}

TEST(AssetFiles, SoundEffectsAreShortValidMp3)
{
    struct Effect {
        const char* name;
        double maxSeconds;
    };
    // At 44100 Hz a frame lasts about 0.026 seconds, so a limit of 0.5 allows 19 frames, and the
    // lower bound of 0.05 asks for at least two.
    const Effect effects[] = {{"btn", 0.5},  {"erase", 0.5}, {"hint", 0.5}, {"invalid", 0.5},
                              {"move", 0.5}, {"start", 0.5}, {"win", 2.5}};
    for (const Effect& e : effects) {
        const Mp3Info info = mp3Info(kRoot + "sound/" + e.name + ".mp3");
        ASSERT_TRUE(info.valid) << e.name;
        EXPECT_LT(info.seconds, e.maxSeconds) << e.name;
        EXPECT_GT(info.seconds, 0.05) << e.name;
    }
}

TEST(AssetFiles, SpinnerHasTwelveFramesAsFilesAndAsOneSheet)
{
    // Frame 1 sets the size for the other eleven files and for the rectangles in the sheet.
    const PngSize first = pngSize(kRoot + "image/spinner/spinner_1.png");
    ASSERT_TRUE(first.valid);
    for (int frame = 2; frame <= 12; ++frame) {
        const PngSize size = pngSize(kRoot + "image/spinner/spinner_" + std::to_string(frame) + ".png");
        EXPECT_EQ(size.width, first.width) << frame;
        EXPECT_EQ(size.height, first.height) << frame;
    }
    // The sheet's description names frames 1 to 12, each a frame-sized rectangle inside it.
    rapidjson::Document doc;
    doc.Parse(readFile(kRoot + "image/spinner.json").c_str());
    ASSERT_FALSE(doc.HasParseError());
    // Must come before the lookups below, because RapidJSON's operator[] requires the member to
    // exist.
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("image") && doc.HasMember("frames"));
    // The "image" path is taken from the resource root, not from the folder that holds the JSON
    // file.
    const PngSize sheet = pngSize(kRoot + doc["image"].GetString());
    ASSERT_TRUE(sheet.valid);
    const auto& frames = doc["frames"];
    for (int frame = 1; frame <= 12; ++frame) {
        const std::string name = "spinner_" + std::to_string(frame) + ".png";
        ASSERT_TRUE(frames.HasMember(name.c_str())) << name;
        // The four numbers are x, y, width and height. A 100-wide frame at x 300 needs a sheet at
        // least 400 wide.
        const auto& r = frames[name.c_str()];
        ASSERT_TRUE(r.IsArray() && r.Size() == 4) << name;
        EXPECT_EQ(r[2].GetInt(), first.width) << name;
        EXPECT_EQ(r[3].GetInt(), first.height) << name;
        EXPECT_GE(r[0].GetInt(), 0);
        EXPECT_GE(r[1].GetInt(), 0);
        EXPECT_LE(r[0].GetInt() + r[2].GetInt(), sheet.width) << name;
        EXPECT_LE(r[1].GetInt() + r[3].GetInt(), sheet.height) << name;
    }
}

}  // namespace
