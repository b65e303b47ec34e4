// Finds the window module and the sample picture relative to the executable, never from the environment.
#include "frontends/install_layout.hpp"

#include "frontends/window_module_entry.hpp"

// Set by the build from the install layout, so the two cannot drift apart.
#ifndef KUKKA_MODULE_DIR_FROM_BIN
#define KUKKA_MODULE_DIR_FROM_BIN "../lib/kukkaviisari"
#endif
#ifndef KUKKA_SAMPLE_DIR_FROM_BIN
#define KUKKA_SAMPLE_DIR_FROM_BIN "../share/kukkaviisari"
#endif

namespace kukka {

namespace fs = std::filesystem;

fs::path executablePath(std::error_code& error) {
    return fs::read_symlink("/proc/self/exe", error);
}

std::vector<fs::path> windowModuleCandidates(const fs::path& executable) {
    const fs::path folder = executable.parent_path();
    return {folder / kWindowModuleFile, (folder / KUKKA_MODULE_DIR_FROM_BIN / kWindowModuleFile).lexically_normal()};
}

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

std::string sampleHelpLine(const fs::path& executable) {
    const fs::path folder = sampleFolderFor(executable);
    std::error_code error;
    if (!fs::is_regular_file(folder / "HIPPI.BMP", error)) return {};
    return "The sample picture is " + (folder / "HIPPI.BMP").string() + "; to play with it: cd " +
           shellWord(folder.string()) + " && " + shellWord(executable.string()) + "\n";
}

std::string installedSampleHelp() {
    std::error_code error;
    const fs::path self = executablePath(error);
    if (error) return {};
    const std::string line = sampleHelpLine(self);
    return line.empty() ? line : "\n" + line;
}

std::string shellWord(const std::string& text) {
    const bool plain = !text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                               "0123456789/._-+,:@%") == std::string::npos;
    if (plain) return text;
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

}  // namespace kukka
