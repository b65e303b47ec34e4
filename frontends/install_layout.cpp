// Finds the window module and the sample picture relative to the executable, never from the environment.
#include "frontends/install_layout.hpp"

#include <unistd.h>

#include "frontends/window_module_entry.hpp"
#include "texts/text_layout.hpp"

// Set by the build from the install layout, so the two cannot drift apart.
#ifndef KUKKA_MODULE_DIR_FROM_BIN
#define KUKKA_MODULE_DIR_FROM_BIN "../lib/kukkaviisari"
#endif
#ifndef KUKKA_SAMPLE_DIR_FROM_BIN
// Taken relative to the executable's folder: a program in /usr/bin gets /usr/share/kukkaviisari.
#define KUKKA_SAMPLE_DIR_FROM_BIN "../share/kukkaviisari"
#endif

namespace kukka {

namespace fs = std::filesystem;

// The kernel keeps this link, so the answer depends neither on argv[0] nor on the current folder.
// On failure the path is empty and `error` is set.
fs::path executablePath(std::error_code& error) {
    return fs::read_symlink("/proc/self/exe", error);
}

std::vector<fs::path> windowModuleCandidates(const fs::path& executable) {
    const fs::path folder = executable.parent_path();
    return {folder / kWindowModuleFile, (folder / KUKKA_MODULE_DIR_FROM_BIN / kWindowModuleFile).lexically_normal()};
}

// The error_code form of exists does not throw on a folder that can't be searched; such a
// candidate counts as absent. back() relies on the candidate list never being empty.
fs::path findWindowModule(const fs::path& executable) {
    const std::vector<fs::path> candidates = windowModuleCandidates(executable);
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::exists(candidate, error)) return candidate;
    }
    return candidates.back();
}

fs::path sampleFolderFor(const fs::path& executable) {
    return (executable.parent_path() / KUKKA_SAMPLE_DIR_FROM_BIN).lexically_normal();
}

std::string sampleHelpLine(const CommandLineTexts& texts, const fs::path& executable) {
    const fs::path folder = sampleFolderFor(executable);
    std::error_code error;
    if (!fs::is_regular_file(folder / "HIPPI.BMP", error)) return {};
    // The first value is for reading and stays unquoted; the second is a command to paste, so its
    // paths go through shellWord.
    return fillIn(texts.sampleHelp, {(folder / "HIPPI.BMP").string(),
                                     "cd " + shellWord(folder.string()) + " && " + shellWord(executable.string())}) +
           "\n";
}

std::string installedSampleHelp(const CommandLineTexts& texts) {
    std::error_code error;
    const fs::path self = executablePath(error);
    if (error) return {};
    const std::string line = sampleHelpLine(texts, self);
    return line.empty() ? line : "\n" + line;
}

// Follows the shell's search: the first entry of PATH holding an executable of this name decides.
// If /usr/local/bin has a different file of that name before /usr/bin, the bare name would start
// the wrong one, so the full path is returned.
std::string commandFor(const fs::path& executable, const std::string& pathSearch) {
    const std::string name = executable.filename().string();
    std::size_t start = 0;
    while (start <= pathSearch.size()) {
        std::size_t end = pathSearch.find(':', start);
        if (end == std::string::npos) end = pathSearch.size();
        // An empty entry is the current folder, which says nothing about where the user stands next.
        if (end > start) {
            const fs::path candidate = fs::path(pathSearch.substr(start, end - start)) / name;
            std::error_code error;
            if (::access(candidate.c_str(), X_OK) == 0)
                return fs::equivalent(candidate, executable, error) ? shellWord(name) : shellWord(executable.string());
        }
        start = end + 1;
    }
    return shellWord(executable.string());
}

std::string conversionCommand(const fs::path& picture) {
    // -resize keeps the proportions and fits the picture inside the size given: 640x480 becomes
    // 267x200.
    return "convert " + shellWord(picture.string()) + " -alpha off -resize 320x200 -colors 256 -compress RLE BMP3:HIPPI.BMP";
}

std::string pictureProblemLine(const MessageTexts& texts, std::string_view problem, bool convertible,
                               const std::string& path, const fs::path& cwd, const fs::path& executable,
                               const std::string& pathSearch) {
    // A trailing slash would leave the path without a file name. "pics/" seen from /home/u is told
    // as file "pics" in folder "/home/u"; a lone "/" is kept and stands for both.
    std::string_view trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    // An absolute path replaces `cwd` in this join, so only relative ones are resolved against it.
    const fs::path whole = (cwd / fs::path(trimmed)).lexically_normal();
    const std::string file = whole.has_filename() ? whole.filename().string() : whole.string();
    const std::string folder = whole.has_filename() ? whole.parent_path().string() : whole.string();
    std::string line = fillIn(problem, {file, folder});
    if (convertible) line += fillIn(texts.convertHint, {conversionCommand(whole)});

    const fs::path sampleFolder = sampleFolderFor(executable);
    const fs::path sample = sampleFolder / "HIPPI.BMP";
    std::error_code error;
    // An empty `executable` gives no hint, as no sample folder can be found from it. If the
    // picture asked for does not exist, equivalent below returns false and the hint still appears.
    const bool sampleThere = !executable.empty() && fs::is_regular_file(sample, error) && ::access(sample.c_str(), R_OK) == 0;
    // Where the sample itself failed, pointing to it would send the user in a circle.
    if (sampleThere && !fs::equivalent(sample, whole, error)) {
        const std::string command = commandFor(executable, pathSearch);
        // Offers two ways: changing to the sample's folder first, or naming the sample with
        // --picture from anywhere.
        line += fillIn(texts.sampleHint, {"cd " + shellWord(sampleFolder.string()) + " && " + command,
                                          command + " --picture " + shellWord(sample.string())});
    }
    return line + "\n";
}

// Characters outside the plain list, such as spaces, '$' and '~', lead to quoting. Empty text
// becomes '' so that it still counts as a word.
std::string shellWord(const std::string& text) {
    const bool plain = !text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                               "0123456789/._-+,:@%") == std::string::npos;
    if (plain) return text;
    std::string word = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

}  // namespace kukka
