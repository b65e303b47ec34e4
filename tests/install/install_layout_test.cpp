// Where the executable looks for its module and sample picture, and the help line that names them.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

#include "frontends/install_layout.hpp"

namespace {

namespace fs = std::filesystem;

struct ModuleCase {
    const char* executable;
    const char* beside;
    const char* installed;
};

void PrintTo(const ModuleCase& c, std::ostream* out) { *out << c.executable; }

class ModuleCandidates : public testing::TestWithParam<ModuleCase> {};

TEST_P(ModuleCandidates, BesideFirstThenTheInstalledFolder) {
    const ModuleCase& c = GetParam();
    const auto candidates = kukka::windowModuleCandidates(c.executable);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], fs::path(c.beside));
    EXPECT_EQ(candidates[1], fs::path(c.installed));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ModuleCandidates, testing::Values(
    ModuleCase{"/usr/bin/kukkaviisari", "/usr/bin/kukkaviisari-window.so",
               "/usr/lib/kukkaviisari/kukkaviisari-window.so"},
    ModuleCase{"/home/a b/build/kukkaviisari", "/home/a b/build/kukkaviisari-window.so",
               "/home/a b/lib/kukkaviisari/kukkaviisari-window.so"},
    // An executable at the root has no folder above its own: the installed place stays at the root.
    ModuleCase{"/kukkaviisari", "/kukkaviisari-window.so", "/lib/kukkaviisari/kukkaviisari-window.so"}));

// A scratch prefix holding what an install lays down, with only the parts a case asks for.
class InstalledTree : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kukka-layout-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "bin");
        executable_ = root_ / "bin" / "kukkaviisari";
    }
    void TearDown() override { fs::remove_all(root_); }
    void touch(const fs::path& relative) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << "x";
    }
    fs::path root_, executable_;
};

TEST_F(InstalledTree, FindsTheModuleBesideOrInstalledAndNamesTheInstalledPlaceWhenNeither) {
    const fs::path installed = root_ / "lib/kukkaviisari/kukkaviisari-window.so";
    EXPECT_EQ(kukka::findWindowModule(executable_), installed);  // none there: the error names this one
    touch("lib/kukkaviisari/kukkaviisari-window.so");
    EXPECT_EQ(kukka::findWindowModule(executable_), installed);
    touch("bin/kukkaviisari-window.so");  // a build folder keeps the module beside the program
    EXPECT_EQ(kukka::findWindowModule(executable_), root_ / "bin/kukkaviisari-window.so");
}

TEST_F(InstalledTree, HelpLineOnlyWithTheSamplePictureInstalled) {
    EXPECT_EQ(kukka::sampleHelpLine(kukka::catalogueFor("en")->commandLine, executable_), "");
    fs::create_directories(root_ / "share/kukkaviisari/HIPPI.BMP");  // a folder of that name is no picture
    EXPECT_EQ(kukka::sampleHelpLine(kukka::catalogueFor("en")->commandLine, executable_), "");
    fs::remove(root_ / "share/kukkaviisari/HIPPI.BMP");
    touch("share/kukkaviisari/HIPPI.BMP");
    const std::string folder = (root_ / "share/kukkaviisari").string();
    EXPECT_EQ(kukka::sampleHelpLine(kukka::catalogueFor("en")->commandLine, executable_), "The sample picture is " + folder +
                                                      "/HIPPI.BMP; to play with it: cd " + folder + " && " +
                                                      executable_.string() + "\n");
}

// Placeholders only, so each case shows which text was chosen and what filled it in.
constexpr kukka::MessageTexts kMarkedTexts{"missing <{}> <{}>", "unreadable <{}> <{}>", "refused <{}> <{}>",
                                          " convert <{}>", " sample <{}> <{}>", " terminal <{}>", " no window",
                                          " lines <{}>"};

struct ProblemCase {
    const char* name;
    std::string_view kukka::MessageTexts::*problem;  // which of the picture's messages
    bool convertible;                                // a file of another kind
    const char* path;
    const char* line;  // {cwd} for the folder the program started in
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.name; }

class ProblemLine : public testing::TestWithParam<ProblemCase> {};

TEST_P(ProblemLine, NamesTheFileAndTheFolderItWasLookedForIn) {
    const ProblemCase& c = GetParam();
    // No sample beside this executable: the line ends after the file.
    const std::string line = kukka::pictureProblemLine(kMarkedTexts, kMarkedTexts.*c.problem, c.convertible, c.path,
                                                       "/home/ville/kuvat", "/nowhere/bin/kukkaviisari", "");
    EXPECT_EQ(line, std::string(c.line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Pictures, ProblemLine, testing::Values(
    ProblemCase{"default", &kukka::MessageTexts::pictureMissing, false, "HIPPI.BMP",
                "missing <HIPPI.BMP> </home/ville/kuvat>"},
    ProblemCase{"relative", &kukka::MessageTexts::pictureMissing, false, "../muut/./x.bmp",
                "missing <x.bmp> </home/ville/muut>"},
    ProblemCase{"absolute", &kukka::MessageTexts::pictureUnreadable, false, "/srv/k/y.bmp", "unreadable <y.bmp> </srv/k>"},
    ProblemCase{"folder_with_slash", &kukka::MessageTexts::pictureUnreadable, false, "/srv/k/", "unreadable <k> </srv>"},
    ProblemCase{"root", &kukka::MessageTexts::pictureUnreadable, false, "/", "unreadable </> </>"},
    // The conversion names the file by its whole path, one shell word however it is spelt.
    ProblemCase{"refused", &kukka::MessageTexts::pictureRefused, true, "../z.png",
                "refused <z.png> </home/ville> convert <convert /home/ville/z.png -alpha off -resize 320x200 -colors 256 "
                "-compress RLE BMP3:HIPPI.BMP>"},
    ProblemCase{"refused_odd_name", &kukka::MessageTexts::pictureRefused, true, "it's -x.jpg",
                "refused <it's -x.jpg> </home/ville/kuvat> convert <convert '/home/ville/kuvat/it'\\''s -x.jpg' -alpha off "
                "-resize 320x200 -colors 256 -compress RLE BMP3:HIPPI.BMP>"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(InstalledTree, ProblemLineShowsTheWayToTheInstalledSample) {
    const std::string folder = (root_ / "share/kukkaviisari").string();
    const auto line = [&](const std::string& path, const std::string& search) {
        return kukka::pictureProblemLine(kMarkedTexts, kMarkedTexts.pictureMissing, false, path, "/tmp", executable_,
                                         search);
    };
    EXPECT_EQ(line("HIPPI.BMP", ""), "missing <HIPPI.BMP> </tmp>\n");
    touch("share/kukkaviisari/HIPPI.BMP");
    touch("bin/kukkaviisari");
    fs::permissions(executable_, fs::perms::owner_all);
    const std::string path = executable_.string();
    EXPECT_EQ(line("HIPPI.BMP", "/usr/bin"), "missing <HIPPI.BMP> </tmp> sample <cd " + folder + " && " + path +
                                                 "> <" + path + " --picture " + folder + "/HIPPI.BMP>\n");
    // Where PATH finds this very program, its bare name is what a user types.
    EXPECT_EQ(line("HIPPI.BMP", "/usr/bin:" + (root_ / "bin").string()),
              "missing <HIPPI.BMP> </tmp> sample <cd " + folder + " && kukkaviisari> <kukkaviisari --picture " +
                  folder + "/HIPPI.BMP>\n");
    // The sample itself failing points nowhere else.
    EXPECT_EQ(line(folder + "/HIPPI.BMP", ""), "missing <HIPPI.BMP> <" + folder + ">\n");
}

struct WordCase {
    const char* text;
    const char* word;
};

void PrintTo(const WordCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ShellWord : public testing::TestWithParam<WordCase> {};

TEST_P(ShellWord, PastesIntoAShellAsOneWord) {
    EXPECT_EQ(kukka::shellWord(GetParam().text), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Paths, ShellWord, testing::Values(
    WordCase{"/usr/share/kukkaviisari", "/usr/share/kukkaviisari"},
    WordCase{"/opt/my games/k", "'/opt/my games/k'"},
    WordCase{"/home/o'neil/k", "'/home/o'\\''neil/k'"},
    WordCase{"/x/$HOME/`id`;rm", "'/x/$HOME/`id`;rm'"},
    WordCase{"/p~/*?", "'/p~/*?'"},
    WordCase{"", "''"}));

}  // namespace
