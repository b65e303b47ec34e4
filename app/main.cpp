// Turns the command line into one run of the program and the end of the program into the exit.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/host_choice.hpp"
#include "app/options.hpp"
#include "app/run.hpp"
#include "frontends/terminal/line_host.hpp"
#include "console/console.hpp"
#include "frontends/install_layout.hpp"
#include "frontends/standard_streams.hpp"
#include "texts/language_choice.hpp"
#include "texts/text_layout.hpp"
#include "texts/texts.hpp"

namespace {

// A full disk or a closed pipe is a failure, as for any command-line tool.
int printToStdout(const kukka::CommandLineTexts& cli, std::string_view text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (written && std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno;
    const std::string reason = error != 0 ? std::string(std::strerror(error)) : std::string(cli.writeFailed);
    std::fprintf(stderr, "%s\n", kukka::fillIn(cli.cannotWrite, {reason}).c_str());
    return 1;
}

std::string pictureProblemLine(const kukka::TextCatalogue& texts, kukka::PictureProblem problem, const std::string& path) {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    const std::filesystem::path self = kukka::executablePath(error);
    const char* search = std::getenv("PATH");
    const kukka::MessageTexts& said = texts.messages;
    const std::string_view message = problem == kukka::PictureProblem::Unreadable ? said.pictureUnreadable
                                     : problem == kukka::PictureProblem::Refused  ? said.pictureRefused
                                                                                  : said.pictureMissing;
    return kukka::pictureProblemLine(said, message, problem == kukka::PictureProblem::Refused, path, cwd, self,
                                     search ? search : "");
}

// The command that starts this program with `option`, as the user would type it.
std::string commandWith(const char* option) {
    std::error_code error;
    const std::filesystem::path self = kukka::executablePath(error);
    const char* search = std::getenv("PATH");
    return (error ? std::string("kukkaviisari") : kukka::commandFor(self, search ? search : "")) + " " + option;
}

std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The screens speak `texts`; what the command line writes speaks `cli`.
int run(const kukka::CommandLine& line, const kukka::TextCatalogue& texts, const kukka::TextCatalogue& cli) {
    std::string whyNot;
    std::unique_ptr<kukka::Host> host = kukka::chooseHost(line.frontend, line.options, texts.frontends,
                                                                 cli.commandLine, whyNot);
    if (!host) {
        // A window asked for and refused: the terminal still plays; a terminal that cannot take the
        // full screen still plays the quiz in lines.
        std::string hint;
        if (line.frontend == kukka::FrontendChoice::Window) {
            // Installed without its window: which package brings it.
            std::error_code error;
            const std::filesystem::path self = kukka::executablePath(error);
            if (!error && !std::filesystem::exists(kukka::findWindowModule(self), error))
                hint = std::string(cli.messages.windowNotInstalled);
            hint += kukka::fillIn(cli.messages.terminalWorks, {commandWith("--terminal")});
        }
        else if (line.frontend == kukka::FrontendChoice::Terminal && !kukka::terminalTakesFullScreen())
            hint = kukka::fillIn(cli.messages.linesWork, {commandWith("--lines")});
        std::fprintf(stderr, "%s\n", kukka::fillIn(cli.commandLine.cannotStart, {whyNot, hint}).c_str());
        return 1;
    }
    kukka::PictureRequest picture;
    if (!line.picture.empty()) picture.path = line.picture;
    const kukka::RunEnd end = kukka::runProgram(*host, texts, picture);
    host.reset();  // gives the terminal back before any message
    if (!end.failure.empty()) {
        // The program's name, as the catalogue's own lines begin, in every language; then the reason as thrown.
        std::fprintf(stderr, "kukkaviisari: %s\n", end.failure.c_str());
        return end.exitCode;
    }
    // The screen said what the original said; below the given-back terminal, what to do about it.
    if (picture.problem) std::fputs(pictureProblemLine(cli, *picture.problem, picture.path).c_str(), stderr);
    return end.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    kukka::openMissingStandardStreams();
    const kukka::CommandLine line = kukka::parseCommandLine({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
    const auto languages = kukka::catalogues();
    const std::string language = envValue("LANGUAGE"), lcAll = envValue("LC_ALL"),
                      lcMessages = envValue("LC_MESSAGES"), lang = envValue("LANG");
    const kukka::LocaleVariables locale{language, lcAll, lcMessages, lang};
    const kukka::LanguageChoice choice = kukka::chooseLanguage(languages, locale, line.language);
    if (!choice.catalogue) {
        // Told in the locale's language, since the option's is none we have.
        const kukka::CommandLineTexts& cli =
            kukka::commandLineCatalogue(languages, kukka::chooseLanguage(languages, locale, std::nullopt)).commandLine;
        std::fprintf(stderr, "%s\n",
                     kukka::fillIn(cli.unknownLanguage, {*line.language, kukka::languageCodes(languages)}).c_str());
        return 2;
    }
    const kukka::TextCatalogue& cli = kukka::commandLineCatalogue(languages, choice);
    const kukka::CommandLineTexts& said = cli.commandLine;
    const std::string usage = kukka::usageText(said, languages);
    switch (line.action) {
    case kukka::CommandLine::Action::Help:
        return printToStdout(said, usage + kukka::installedSampleHelp(said));
    case kukka::CommandLine::Action::Version:
        return printToStdout(said, kukka::versionText());
    case kukka::CommandLine::Action::Unknown:
        std::fprintf(stderr, "%s\n\n%s", kukka::fillIn(said.unknownOption, {line.unknown}).c_str(), usage.c_str());
        return 2;
    case kukka::CommandLine::Action::MissingValue: {
        const std::string message = line.unknown == "--language"
                                        ? kukka::fillIn(said.needsLanguage, {line.unknown, kukka::languageCodes(languages)})
                                        : kukka::fillIn(said.needsFile, {line.unknown});
        std::fprintf(stderr, "%s\n\n%s", message.c_str(), usage.c_str());
        return 2;
    }
    case kukka::CommandLine::Action::Run:
        break;
    }
    return run(line, *choice.catalogue, cli);
}
