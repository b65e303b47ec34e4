// Where a snapshot goes: where the user stands when that is theirs to write, else their pictures folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kukka {

struct SnapshotPlaces {
    std::filesystem::path cwd;
    bool cwdWritable = false;
    std::vector<std::filesystem::path> programFolders;  // never written into, nor anything under them
    std::filesystem::path picturesSetting;              // the user-dirs pictures folder; empty when unset
    std::filesystem::path home;
};

// Pure: the current folder when writable and none of the program's own; else the pictures
// setting, else ~/Pictures, each when `isFolder` finds it; else the home folder.
std::filesystem::path snapshotFolder(const SnapshotPlaces& places,
                                     const std::function<bool(const std::filesystem::path&)>& isFolder);

// The pictures folder of a user-dirs file's text (XDG_PICTURES_DIR="$HOME/..." or an absolute
// path); empty when it is not set, or set to the home folder itself, which means "none".
std::filesystem::path picturesFromUserDirs(const std::string& text, const std::filesystem::path& home);

// The folders of the program itself: the installed data folder beside the executable and, for a
// program in a build folder, the source tree that build folder was made from.
std::vector<std::filesystem::path> programFolders(const std::filesystem::path& executable);

// The folder for this process, from its current folder, environment and executable.
std::filesystem::path snapshotFolderNow();

}  // namespace kukka
