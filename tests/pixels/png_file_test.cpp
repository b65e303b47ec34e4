// A new snapshot file is created, never opened through a name that exists: planted links stay unwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <unistd.h>

#include "console/display.hpp"
#include "frontends/pixels/png_writer.hpp"

namespace kukka::pixels {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that can't be opened gives an empty string instead of
// an exception, so a vanished victim shows up as a failed comparison.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Display blankScreen() {
    Display screen;
    screen.mode = ScreenMode::Vga16;
    screen.geometry = geometryOf(ScreenMode::Vga16);
    // One byte per pixel: the buffer has to hold exactly width x height entries of the geometry
    // set just above.
    screen.pixels.assign(static_cast<std::size_t>(screen.geometry.width * screen.geometry.height), 0);
    return screen;
}

struct NewPngCase {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& shot)> plant;
    NewPng expected;
};
void PrintTo(const NewPngCase& c, std::ostream* os) { *os << c.name; }

class NewPngTest : public ::testing::TestWithParam<NewPngCase> {
protected:
    void SetUp() override {
        // The process id and the case name keep test processes that run side by side out of each
        // other's folder; the removal below clears what an earlier run with the same id left.
        dir = fs::temp_directory_path() / ("kukka-png-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a case links to it.
        std::ofstream(dir / "victim") << "precious";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(NewPngTest, CreatesOnlyAFileOfItsOwn) {
    const NewPngCase& c = GetParam();
    const fs::path shot = dir / "shot.png";
    c.plant(dir, shot);
    // symlink_status looks at the link itself: for DanglingLink a plain exists(shot) would follow
    // it to a missing target and say false. Taken before the save, since afterwards a file made by
    // the save would count too.
    const bool planted = fs::exists(fs::symlink_status(shot));
    const Display screen = blankScreen();

    EXPECT_EQ(saveNewPng(screen, shot.string()), c.expected);

    EXPECT_EQ(contents(dir / "victim"), "precious");
    EXPECT_FALSE(fs::exists(dir / "created-through-link"));
    if (c.expected == NewPng::Saved) {
        // A PNG signature starts with the byte 0x89, and the letters follow at offsets 1 to 3.
        EXPECT_EQ(contents(shot).substr(1, 3), "PNG");
    } else if (!planted) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(shot))) << "a failed save leaves no file";
    }
}

const NewPngCase kCases[] = {
    {"FreeName", [](const fs::path&, const fs::path&) {}, NewPng::Saved},
    {"ExistingFile", [](const fs::path&, const fs::path& shot) { std::ofstream(shot) << "mine"; }, NewPng::NameTaken},
    {"LinkToAFile", [](const fs::path& dir, const fs::path& shot) { fs::create_symlink(dir / "victim", shot); },
     NewPng::NameTaken},
    {"DanglingLink",
     [](const fs::path& dir, const fs::path& shot) { fs::create_symlink(dir / "created-through-link", shot); },
     NewPng::NameTaken},
    {"Directory", [](const fs::path&, const fs::path& shot) { fs::create_directory(shot); }, NewPng::NameTaken},
};

INSTANTIATE_TEST_SUITE_P(Snapshots, NewPngTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(NewPngFailure, AFolderThatIsNotThereIsAFailureNotATakenName) {
    const Display screen = blankScreen();
    EXPECT_EQ(saveNewPng(screen, "/nonexistent-kukka-folder/shot.png"), NewPng::Failed);
}

}  // namespace
}  // namespace kukka::pixels
