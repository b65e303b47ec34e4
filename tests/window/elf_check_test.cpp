// The window module cut at many lengths is refused before it is mapped; the whole module passes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontends/elf_check.hpp"

namespace kukka {
namespace {

// Writes the built window module, or just its beginning, to a temporary file and asks
// elfFileComplete for a verdict and a reason. The fixture loads the bytes and picks the path
// before each test and removes the file afterwards. Reasons are compared with the original
// language's texts, the same ones handed to the check.
const CommandLineTexts& kSaid = originalCatalogue().commandLine;

namespace fs = std::filesystem;

std::vector<char> moduleBytes() {
    std::ifstream in(KUKKA_WINDOW_MODULE, std::ios::binary);
    // A module that cannot be opened gives an empty vector, which the size check in SetUp then
    // reports.
    return {std::istreambuf_iterator<char>(in), {}};
}

class ModuleCheck : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = moduleBytes();
        // Keeps the largest fixed cut, 80,000, inside the buffer that writeFirst reads from.
        ASSERT_GT(bytes.size(), 80'000u) << "the module is smaller than the cuts assume";
        // The process id keeps test processes running side by side off each other's file.
        path = fs::temp_directory_path() / ("kukka-module-" + std::to_string(::getpid()) + ".so");
    }
    void TearDown() override { fs::remove(path); }
    void writeFirst(std::size_t size) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before the check opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
    }
    std::vector<char> bytes;
    fs::path path;
};

TEST_F(ModuleCheck, EveryCutIsRefusedWithAReason) {
    const std::size_t whole = bytes.size();
    for (std::size_t cut : {std::size_t{0}, std::size_t{63}, std::size_t{64}, std::size_t{1000}, std::size_t{4096},
                            std::size_t{20'000}, std::size_t{50'000}, std::size_t{80'000}, whole / 2, whole - 1}) {
        writeFirst(cut);
        std::string why;
        EXPECT_FALSE(elfFileComplete(path.string(), kSaid, why)) << "cut at " << cut;
        EXPECT_NE(why.find(path.string() + ": "), std::string::npos) << why;
    }
}

TEST_F(ModuleCheck, TheWholeModulePasses) {
    writeFirst(bytes.size());
    std::string why;
    EXPECT_TRUE(elfFileComplete(path.string(), kSaid, why)) << why;
}

TEST_F(ModuleCheck, OtherFilesAreRefused) {
    std::string why;
    // Longer than the fixed cuts, so the content is what gets it refused.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(100'000, 'x');
    EXPECT_FALSE(elfFileComplete(path.string(), kSaid, why));
    EXPECT_NE(why.find(kSaid.moduleNotElf), std::string::npos) << why;
    EXPECT_FALSE(elfFileComplete(fs::temp_directory_path().string(), kSaid, why));
    EXPECT_NE(why.find(kSaid.moduleNotRegular), std::string::npos) << why;
    EXPECT_FALSE(elfFileComplete((path.string() + "-missing"), kSaid, why));
}

}  // namespace
}  // namespace kukka
