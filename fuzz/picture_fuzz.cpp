// Fuzzes the picture check and display on arbitrary file bytes: nothing is read
// before the file's start and nothing is written outside the frame.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "frontends/headless/headless_host.hpp"
#include "program/picture/picture_check.hpp"
#include "program/picture/picture_display.hpp"

namespace {
// Writes each input to HIPPI.BMP, runs the picture check and display on it with a headless host,
// and aborts if a read before the file's start or a poke outside the frame was counted. The
// scratch folder has to be entered first, because the file is written and removed by its bare
// name.
void enterScratchFolder() {
    static bool done = false;
    if (done) return;
    // The process id keeps fuzzers running side by side off each other's file.
    auto dir = std::filesystem::temp_directory_path() / ("kukka-picture-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    done = true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    enterScratchFolder();
    if (std::FILE* f = std::fopen("HIPPI.BMP", "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    kukka::HeadlessHost host;
    host.setRecording(false);
    host.type("\n");
    // Both stay 0 when the check refuses the picture, since ending the program skips the lines
    // that set them.
    std::int64_t readsBeforeStart = 0, pokesOutside = 0;
    kukka::runHeadless(host, [&](kukka::Console& console) {
        kukka::OpenPicture picture = kukka::checkPictureFile(console, kukka::originalCatalogue());
        kukka::showPicture(console, kukka::originalCatalogue(), picture.header, picture.file, picture.name);
        readsBeforeStart = picture.file.readsBeforeStart();
        pokesOutside = console.pokesOutsideFrame();
    });
    if (readsBeforeStart != 0 || pokesOutside != 0) std::abort();
    std::remove("HIPPI.BMP");
    return 0;
}
