// Where a snapshot goes, as a table of the user's situations, and the user-dirs setting read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "frontends/snapshot_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Checks three functions that decide on folders. snapshotFolder and picturesFromUserDirs run from
// tables, with home fixed at /home/ville and the existing folders given as a set, so their rows
// need no real folders. programFolders is the exception: its test builds a scratch tree under /tmp
// and asks twice, before and after a CMakeCache.txt appears beside the executable.
struct FolderCase {
    const char* name;
    const char* cwd;
    bool writable;
    const char* setting;  // the user-dirs pictures folder, "" when unset
    std::set<std::string> folders;  // what exists
    const char* expected;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class SnapshotFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(SnapshotFolder, LandsWhereTheUserLooks) {
    const FolderCase& c = GetParam();
    kukka::SnapshotPlaces places{c.cwd, c.writable, {"/usr/share/kukkaviisari", "/src/kukkaviisari"}, c.setting,
                                 "/home/ville"};
    // Takes the place of the file system by exact string match, so a folder exists only when the
    // row spells it just as snapshotFolder asks for it.
    const auto exists = [&](const fs::path& p) { return c.folders.count(p.string()) > 0; };
    EXPECT_EQ(kukka::snapshotFolder(places, exists), fs::path(c.expected));
}

// The rows fix the order of choice: a writable working folder outside the program folders, then
// the setting if that folder exists, then Pictures under home, then home itself. The neighbour row
// shares the text /src/kukkaviisari with a program folder yet is kept, so a plain prefix
// comparison would fail it.
INSTANTIATE_TEST_SUITE_P(Places, SnapshotFolder, testing::Values(
    FolderCase{"writable_cwd", "/home/ville/kuvat", true, "/home/ville/Kuvat", {"/home/ville/Kuvat"},
               "/home/ville/kuvat"},
    FolderCase{"installed_data_folder", "/usr/share/kukkaviisari", true, "/home/ville/Kuvat", {"/home/ville/Kuvat"},
               "/home/ville/Kuvat"},
    FolderCase{"source_tree_assets", "/src/kukkaviisari/assets", true, "", {"/home/ville/Pictures"},
               "/home/ville/Pictures"},
    FolderCase{"a_neighbour_of_the_source_tree", "/src/kukkaviisari-kuvat", true, "", {}, "/src/kukkaviisari-kuvat"},
    FolderCase{"read_only_with_setting", "/srv/kuvat", false, "/home/ville/Kuvat",
               {"/home/ville/Kuvat", "/home/ville/Pictures"}, "/home/ville/Kuvat"},
    FolderCase{"setting_names_no_folder", "/srv/kuvat", false, "/home/ville/Kuvat", {"/home/ville/Pictures"},
               "/home/ville/Pictures"},
    FolderCase{"read_only_without_setting", "/srv/kuvat", false, "", {"/home/ville/Pictures"},
               "/home/ville/Pictures"},
    FolderCase{"no_pictures_folder", "/srv/kuvat", false, "", {}, "/home/ville"}),
    [](const auto& row) { return std::string(row.param.name); });

struct UserDirsCase {
    const char* name;
    const char* text;
    const char* expected;
};

void PrintTo(const UserDirsCase& c, std::ostream* out) { *out << c.name; }

class UserDirs : public testing::TestWithParam<UserDirsCase> {};

TEST_P(UserDirs, ReadsThePicturesLine) {
    EXPECT_EQ(kukka::picturesFromUserDirs(GetParam().text, "/home/ville"), fs::path(GetParam().expected));
}

// fs::path tells /data/kuvat/ from /data/kuvat, so the absolute row also demands that the trailing
// slash is dropped.
INSTANTIATE_TEST_SUITE_P(Files, UserDirs, testing::Values(
    UserDirsCase{"from_home", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Kuvat\"\n",
                 "/home/ville/Kuvat"},
    UserDirsCase{"absolute", "XDG_DESKTOP_DIR=\"$HOME/Työpöytä\"\nXDG_PICTURES_DIR=\"/data/kuvat/\"\n", "/data/kuvat"},
    UserDirsCase{"home_itself_means_none", "XDG_PICTURES_DIR=\"$HOME/\"\n", ""},
    UserDirsCase{"relative_is_refused", "XDG_PICTURES_DIR=\"Kuvat\"\n", ""},
    UserDirsCase{"another_variable_is_no_setting", "XDG_PICTURES_DIRX=\"/x\"\nXDG_HOMEPICTURES_DIR=\"/y\"\n", ""},
    UserDirsCase{"unset", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ProgramFolders, TheSourceTreeOfABuildFolder) {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/kukka-folders-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path root = fs::canonical(pattern);
    fs::create_directories(root / "src/build");
    const fs::path executable = root / "src/build/kukkaviisari";
    EXPECT_EQ(kukka::programFolders(executable), std::vector<fs::path>{root / "src/share/kukkaviisari"});
    // The temporary stream closes at the end of the statement, so the cache is complete on disk
    // before the second call.
    std::ofstream(root / "src/build/CMakeCache.txt") << "CMAKE_BUILD_TYPE:STRING=Release\n"
                                                     << "CMAKE_HOME_DIRECTORY:INTERNAL=" << (root / "src").string()
                                                     << "\n";
    EXPECT_EQ(kukka::programFolders(executable),
              (std::vector<fs::path>{root / "src/share/kukkaviisari", root / "src"}));
    fs::remove_all(root);
}

}  // namespace
