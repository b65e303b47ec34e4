// Picks the snapshot folder from the current folder, the user's folders and the program's own places.
#include "frontends/snapshot_folder.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "frontends/install_layout.hpp"

namespace kukka {

namespace fs = std::filesystem;

namespace {

// Paths are compared component by component, not as text, so /src/app2 is not within /src/app
// although the string starts the same. A folder counts as within itself. Both paths must be in the
// same form, which is why callers pass them through canonicalOr first.
bool within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// Links are resolved for the part of the path that exists and the rest is kept, so a folder that
// is missing still gets a comparable form. If that fails, the path is only tidied as text.
fs::path canonicalOr(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const std::string& fallback = {}) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

}  // namespace

// One program folder that holds the current folder is enough to rule it out, even when it is
// writable. The last resort, home, is not tested with isFolder and may be empty.
fs::path snapshotFolder(const SnapshotPlaces& places, const std::function<bool(const fs::path&)>& isFolder) {
    bool own = false;
    for (const fs::path& folder : places.programFolders) own = own || within(places.cwd, folder);
    if (places.cwdWritable && !own && !places.cwd.empty()) return places.cwd;
    if (!places.picturesSetting.empty() && isFolder(places.picturesSetting)) return places.picturesSetting;
    if (!places.home.empty() && isFolder(places.home / "Pictures")) return places.home / "Pictures";
    return places.home;
}

fs::path picturesFromUserDirs(const std::string& text, const fs::path& home) {
    std::istringstream lines(text);
    // Every matching line overwrites this, so the last valid one wins, as when a shell reads the
    // file.
    fs::path found;
    for (std::string line; std::getline(lines, line);) {
        const std::string key = "XDG_PICTURES_DIR=";
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        // The size test keeps a lone quote from being taken as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            const std::string rest = value.substr(5);
            // $HOMEX/Pics names another variable, so the line is skipped and an earlier result
            // stays.
            if (!rest.empty() && rest.front() != '/') continue;
            // Nothing but slashes after $HOME means home itself, which clears the result.
            // Otherwise the leading slash goes, as joining an absolute path would replace home:
            // /Pics becomes home / Pics.
            found = rest.find_first_not_of('/') == std::string::npos ? fs::path() : home / rest.substr(1);
        } else if (!value.empty() && value.front() == '/') {
            found = value;
        }
    }
    if (found.empty()) return found;
    found = found.lexically_normal();
    // Normalising keeps a trailing slash, which leaves an empty filename; parent_path then only
    // drops the slash, so /data/pics/ becomes /data/pics.
    return found.has_filename() || found == found.root_path() ? found : found.parent_path();
}

std::vector<fs::path> programFolders(const fs::path& executable) {
    std::vector<fs::path> folders{canonicalOr(sampleFolderFor(executable))};
    // A build folder names its source tree in its cache: that tree is the repository's files.
    std::ifstream cache(executable.parent_path() / "CMakeCache.txt");
    const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    // Without a cache file the first getline fails and only the sample folder is returned.
    for (std::string line; std::getline(cache, line);) {
        if (line.rfind(key, 0) == 0 && line.size() > key.size()) {
            folders.push_back(canonicalOr(line.substr(key.size())));
            break;
        }
    }
    return folders;
}

fs::path snapshotFolderNow() {
    SnapshotPlaces places;
    std::error_code error;
    places.cwd = fs::current_path(error);
    // Creating a file in a folder takes both write and search permission.
    places.cwdWritable = !error && ::access(places.cwd.c_str(), W_OK | X_OK) == 0;
    places.cwd = canonicalOr(places.cwd);
    const fs::path self = executablePath(error);
    if (!error) places.programFolders = programFolders(self);
    places.home = envOr("HOME");
    const fs::path config = envOr("XDG_CONFIG_HOME", places.home.empty() ? "" : (places.home / ".config").string());
    if (!config.empty()) {
        std::ifstream file(config / "user-dirs.dirs");
        std::ostringstream text;
        // A file that cannot be opened leaves the text empty, which reads as no setting.
        text << file.rdbuf();
        places.picturesSetting = picturesFromUserDirs(text.str(), places.home);
    }
    // The test asks for more than a folder: it must be writable too, or the next choice is tried.
    return snapshotFolder(places, [](const fs::path& p) {
        std::error_code e;
        return fs::is_directory(p, e) && ::access(p.c_str(), W_OK | X_OK) == 0;
    });
}

}  // namespace kukka
