// vorlane-assetgen: draws every picture and synthesises every sound of the game into the
// resource root, writes the manifest of what it made and a contact sheet for review.
//
//   vorlane-assetgen --out DIR [--manifest FILE] [--contact-sheet FILE] [--only TEXT]
//                    [--cell PIXELS]
// --only makes (and shows on the sheet) just the entries whose path contains TEXT, for
// iterating on one group of pictures.

#include "AssetList.h"
#include "ContactSheet.h"
#include "Draw.h"
#include "Mp3Encoder.h"
#include "Pictures.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace vorlane::assetgen;

namespace {

// Only out is required; an empty manifest or contactSheet means that output is skipped.
struct Options {
    std::string out;
    std::string manifest;
    std::string contactSheet;
    std::string only;  // when set, only entries whose path contains this text are made
    int cell = 200;    // contact sheet cell size in pixels
};

// Each option except help takes the next argument as its value, and a repeated option keeps the
// last one. Returns false for help, an unknown name, a missing value or no --out, and main then
// prints the usage. A --cell value that is not a number reads as 0 and is raised to 40.
bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return false;
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (arg == "--out")
            options.out = value;
        else if (arg == "--manifest")
            options.manifest = value;
        else if (arg == "--contact-sheet")
            options.contactSheet = value;
        else if (arg == "--only")
            options.only = value;
        else if (arg == "--cell")
            options.cell = std::max(40, std::atoi(value.c_str()));
        else
            return false;
    }
    return !options.out.empty();
}

// Returns an empty string on success and a message otherwise, as makeSound and writeTextFile do,
// so a failure is collected while the other jobs go on.
std::string drawPicture(const PictureEntry& entry, const std::string& root)
{
    const fs::path file = fs::path(root) / entry.path;
    std::error_code ec;
    // With an error code this call reports a failed folder without throwing; the failure then
    // shows when the PNG is written. Another worker may make the same folder meanwhile, and an
    // existing folder is no error.
    fs::create_directories(file.parent_path(), ec);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height),
        &cairo_surface_destroy);
    {
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                              &cairo_destroy);
        entry.draw(cr.get(), entry.width, entry.height);
        // A cairo context keeps its first error and ignores later drawing, so one check at the end
        // covers the whole picture, including a surface that could not be created.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            return entry.path + ": " + cairo_status_to_string(cairo_status(cr.get()));
    }
    if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        return "cannot write " + file.string();
    return {};
}

std::string makeSound(const SoundEntry& entry, const std::string& root)
{
    const fs::path file = fs::path(root) / entry.path;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const std::string error = writeMp3(file.string(), entry.synth());
    return error.empty() ? error : entry.path + ": " + error;
}

// Runs the jobs on every core; pango and cairo are safe when each thread draws its own
// surface, and the full set must stay quick because every full build makes it.
std::vector<std::string> runAll(const AssetList& list, const Options& options)
{
    const size_t pictures = list.pictures().size();
    const size_t total = pictures + list.sounds().size();
    // Pictures and sounds share one range of indices, pictures first: with 3 pictures and 2
    // sounds, index 4 is sounds()[1]. The atomic increment gives each index to one worker, so a
    // worker with short jobs simply takes more of them.
    std::atomic<size_t> next{0};
    std::mutex errorsMutex;
    std::vector<std::string> errors;
    auto worker = [&] {
        for (size_t i = next++; i < total; i = next++) {
            const std::string& path =
                i < pictures ? list.pictures()[i].path : list.sounds()[i - pictures].path;
            if (!options.only.empty() && path.find(options.only) == std::string::npos)
                continue;
            const std::string error = i < pictures
                                          ? drawPicture(list.pictures()[i], options.out)
                                          : makeSound(list.sounds()[i - pictures], options.out);
            if (!error.empty()) {
                // Messages are added in the order the jobs fail, which can differ from run to run.
                std::lock_guard<std::mutex> lock(errorsMutex);
                errors.push_back(error);
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, and the outer max still gives
    // one worker then. With more than eight cores the count stays at eight.
    const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t)
        threads.emplace_back(worker);
    // The workers hold references to this function's locals, so they must be joined before it
    // returns. After the joins, errors can be read without the lock.
    for (std::thread& t : threads)
        t.join();
    return errors;
}

std::string writeTextFile(const TextEntry& entry, const std::string& root)
{
    const fs::path file = fs::path(root) / entry.path;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << entry.content;
    // Closing flushes the buffer, so the test below also catches a write that fails only at this
    // point.
    out.close();
    return out ? std::string() : "cannot write " + file.string();
}

// Built from the list and not from the folder, so --only does not shorten it. A picture's line
// carries its width and height, as in "image/back1_small.png 180 160"; sounds and text files have
// just the path.
bool writeManifest(const AssetList& list, const std::string& path)
{
    std::ofstream out(path);
    out << "# Every file vorlane-assetgen makes, relative to the resource root.\n";
    for (const PictureEntry& p : list.pictures())
        out << p.path << ' ' << p.width << ' ' << p.height << '\n';
    for (const SoundEntry& s : list.sounds())
        out << s.path << '\n';
    for (const TextEntry& t : list.textFiles())
        out << t.path << '\n';
    return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 for a bad command line, 1 when an output could not be made and 0 otherwise.
int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: vorlane-assetgen --out DIR [--manifest FILE] "
                     "[--contact-sheet FILE] [--only TEXT] [--cell PIXELS]\n");
        return 2;
    }
    // Let fontconfig read its configuration once, before the worker threads lay out text.
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
        cairo_t* cr = cairo_create(surface);
        double w = 0, h = 0;
        // The sample holds both Latin and Chinese characters, so the layout has to look up fonts
        // for both. The measured size is not used.
        measureText(cr, "Vorlane 游戏", TextStyle{}, w, h);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // The list must be complete before runAll starts, because the workers read it without a lock
    // and the number of jobs is taken once.
    AssetList list;
    addCardPictures(list);
    addTablePictures(list);
    addStagePictures(list);
    addInterfacePictures(list);
    addHeadPictures(list);
    addSounds(list);

    std::vector<std::string> errors = runAll(list, options);
    for (const TextEntry& text : list.textFiles()) {
        const std::string error = writeTextFile(text, options.out);
        if (!error.empty())
            errors.push_back(error);
    }
    for (const std::string& e : errors)
        std::fprintf(stderr, "vorlane-assetgen: %s\n", e.c_str());
    // Every failure has been printed by now. The manifest and contact sheet are left out when the
    // set is incomplete.
    if (!errors.empty())
        return 1;
    if (!options.manifest.empty() && !writeManifest(list, options.manifest)) {
        std::fprintf(stderr, "vorlane-assetgen: cannot write %s\n", options.manifest.c_str());
        return 1;
    }
    if (!options.contactSheet.empty()) {
        const std::string error = writeContactSheet(list, options.out, options.contactSheet,
                                                    options.only, options.cell);
        if (!error.empty()) {
            std::fprintf(stderr, "vorlane-assetgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
