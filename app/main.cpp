// Turns the command line into one run of the program and the end of the program into the exit.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/host_choice.hpp"
#include "app/options.hpp"
#include "frontends/terminal/line_host.hpp"
#include "app/program.hpp"
#include "console/console.hpp"
#include "frontends/install_layout.hpp"
#include "frontends/standard_streams.hpp"
#include "texts/text_layout.hpp"
#include "texts/texts.hpp"

namespace {

// A full disk or a closed pipe is a failure, as for any command-line tool.
int printToStdout(std::string_view text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (written && std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno;
    std::fprintf(stderr, "kukkaviisari: cannot write to standard output: %s\n",
                 error != 0 ? std::strerror(error) : "write error");
    return 1;
}

std::string pictureProblemLine(const kukka::TextCatalogue& texts, kukka::PictureProblem problem, const std::string& path) {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    const std::filesystem::path self = kukka::executablePath(error);
    const char* search = std::getenv("PATH");
    return kukka::pictureProblemLine(texts.messages, problem, path, cwd, self, search ? search : "");
}

// The command that starts this program with `option`, as the user would type it.
std::string commandWith(const char* option) {
    std::error_code error;
    const std::filesystem::path self = kukka::executablePath(error);
    const char* search = std::getenv("PATH");
    return (error ? std::string("kukkaviisari") : kukka::commandFor(self, search ? search : "")) + " " + option;
}

int run(const kukka::CommandLine& line, const kukka::TextCatalogue& texts) {
    std::string whyNot;
    std::unique_ptr<kukka::Host> host = kukka::chooseHost(line.frontend, line.options, texts.frontends, whyNot);
    if (!host) {
        // A window asked for and refused: the terminal still plays; a terminal that cannot take the
        // full screen still plays the quiz in lines.
        std::string hint;
        if (line.frontend == kukka::FrontendChoice::Window)
            hint = kukka::fillIn(texts.messages.terminalWorks, {commandWith("--terminal")});
        else if (line.frontend == kukka::FrontendChoice::Terminal && !kukka::terminalTakesFullScreen())
            hint = kukka::fillIn(texts.messages.linesWork, {commandWith("--lines")});
        std::fprintf(stderr, "kukkaviisari: cannot start: %s.%s\n", whyNot.c_str(), hint.c_str());
        return 1;
    }
    int exitCode = 0;
    kukka::PictureRequest picture;
    if (!line.picture.empty()) picture.path = line.picture;
    try {
        kukka::Console console(*host);
        kukka::runWithPicture(console, texts, picture);
    } catch (const kukka::ProgramEnd& end) {
        exitCode = end.exitCode;
    } catch (const std::exception& e) {
        host.reset();  // gives the terminal back before the message
        std::fprintf(stderr, "kukkaviisari: %s\n", e.what());
        return 1;
    }
    host.reset();
    // The screen said what the original said; below the given-back terminal, what to do about it.
    if (picture.problem) std::fputs(pictureProblemLine(texts, *picture.problem, picture.path).c_str(), stderr);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    kukka::openMissingStandardStreams();
    const kukka::CommandLine line = kukka::parseCommandLine({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
    switch (line.action) {
    case kukka::CommandLine::Action::Help:
        return printToStdout(kukka::usageText() + kukka::installedSampleHelp());
    case kukka::CommandLine::Action::Version:
        return printToStdout(kukka::versionText());
    case kukka::CommandLine::Action::Unknown:
        std::fprintf(stderr, "kukkaviisari: unknown option '%s'\n\n%s", line.unknown.c_str(), kukka::usageText().c_str());
        return 2;
    case kukka::CommandLine::Action::MissingValue:
        std::fprintf(stderr, "kukkaviisari: option '%s' needs a file\n\n%s", line.unknown.c_str(), kukka::usageText().c_str());
        return 2;
    case kukka::CommandLine::Action::Run:
        break;
    }
    return run(line, kukka::originalCatalogue());
}
