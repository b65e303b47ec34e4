// Every text the program and its frontends show, with where it stands: one catalogue per language.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kukka {

// How a text's first column follows from its row.
enum class Align : std::uint8_t {
    Left,    // starts at `col`
    Right,   // ends in the row's last column
    Centre,  // centred on the row, halves to the even column
};

// A text and its place. Texts are code page 437 and hold the words only: the
// blanks that put them in their column come from the place.
struct PlacedText {
    std::string_view text;
    int row = 0;  // from 1; 0: the row below the line printed before it
    int col = 1;
    Align align = Align::Left;
};

// "{}" in a text is filled in by the screen (a number, a file name).

struct MenuTexts {
    std::array<PlacedText, 5> lines;  // the heading, then choices 1 to 4
    PlacedText hint;
    PlacedText notice;  // the maker's notice, 16 characters
    PlacedText prompt;  // line input adds "? " and the entry
};

struct ReportLine {
    std::string_view label;  // from the label column
    std::string_view unit;   // after the number
};

struct PictureTexts {
    // On the start-up text screen, each at the cursor, from column 1.
    std::string_view notFound;
    std::string_view notBitmap;
    std::string_view not256Colours;
    int labelCol = 1;
    int numberCol = 1;  // the three numbers line up here
    std::array<ReportLine, 3> report;  // size, width, height
    PlacedText pressEnter;             // after one empty line
    // On the 320x200 screen.
    PlacedText waiting;
    std::string_view progressDot;
    PlacedText name;  // "{}": the picture file's name
};

struct QuestionText {
    PlacedText question;
    std::span<const PlacedText> options;  // as many as the question accepts; none for the figures
    int promptRow = 0;
};

struct QuestionTexts {
    PlacedText title;   // "{}": the question's number; underlined on the next row
    PlacedText prompt;  // on each question's prompt row
    std::array<QuestionText, 11> questions;
    std::array<PlacedText, 2> figureLabels;  // inside the circle and the rectangle of question 6
};

struct DefinitionTexts {
    std::span<const PlacedText> banner;  // the word in block letters
    PlacedText bar;
    std::span<const PlacedText> definitions;
};

struct VerdictText {
    PlacedText first;
    PlacedText second;  // empty: a one-line verdict
};

struct FindingText {
    std::string_view first;
    std::string_view second;  // empty: a one-line finding
};

struct FindingTexts {
    FindingText first;
    FindingText other;  // empty for a rule with one text
};

struct ResultTexts {
    PlacedText title;
    std::array<PlacedText, 3> scaleLabels;  // one row, over the scale
    std::array<VerdictText, 10> verdicts;   // hippie values 3 to 12
    // Below the verdict after an empty row, then the findings one a row, from column 1.
    PlacedText findingsHeading;  // underlined
    std::array<FindingTexts, 9> findings;  // rules 1 to 9
};

struct InfoTexts {
    std::span<const PlacedText> lines;
};

// A role line: the role from roleCol, a leader of dots, the credit from creditCol.
struct CreditLine {
    int row = 0;
    std::string_view role;
    std::string_view credit;
    bool blankBeforeCredit = false;  // the leader's last column is a blank
};

struct CreditsTexts {
    PlacedText heading;
    int roleCol = 1;
    int creditCol = 1;
    std::span<const CreditLine> roles;
    PlacedText greetingsHeading;  // underlined
    PlacedText greetings;
};

struct FarewellTexts {
    std::array<PlacedText, 14> quotations;
};

// The graphics in words, for outputs that show a screen as text (screen readers, the line mode).
struct GraphicsTexts {
    std::string_view picture;    // the file's name, the picture's width and height
    std::string_view figures;    // question 6: the label in the circle, the label in the rectangle
    std::string_view banner;     // the word the definition screen's block letters spell
    std::string_view resultBar;  // the hippie value, the scale's lowest and highest, the label nearest the bar's end
};

// Shown by the frontends, outside the emulated screen.
struct FrontendTexts {
    std::string_view terminalTooSmall;  // needed columns and rows, then the terminal's
    std::string_view windowTitle;
    std::string_view windowNote;        // the title, then the note
    std::string_view screenTextCopied;
    std::string_view snapshotSaved;     // the file's name
    std::string_view snapshotFailed;
    std::string_view linesKeyPrompt;  // the line mode, where a key goes on: Enter does
};

// A button of the browser's page: what it says, and the tip its pointer shows.
struct PageButton {
    std::string_view label;
    std::string_view tip;
};

// Shown by the browser's page around the screen. UTF-8, not code page 437: the
// browser draws them, so they may hold what the screen's fonts have not.
struct PageTexts {
    std::string_view ended;  // below the last screen once the program has ended
    std::string_view screenTextCopied;
    std::string_view copyFailed;
    std::string_view copyRefused;  // the browser has no clipboard for the page
    std::string_view pasteWithKeys;
    std::string_view fullscreenFailed;
    std::string_view snapshotSaved;  // the file's name
    std::string_view snapshotFailed;
    std::string_view pictureTaken;       // the file's name
    std::string_view pictureUnreadable;  // the file's name
    std::string_view screenName;         // the screen's text, for screen readers
    std::string_view typingName;         // the field that takes the program's keys, for screen readers
    PageButton fullscreen;
    PageButton screenshot;
    PageButton copy;
    PageButton paste;
    PageButton picture;
    PageButton keypad;
    std::string_view keypadErase;  // the name of the keypad's erase key, drawn as a symbol
    std::string_view keypadEnter;
    std::string_view keypadEnterName;
    // A new version of the site is kept and takes over at the next load; the page offers it.
    std::string_view updateReady;
    std::string_view updateReload;  // the status line's button that loads it
    std::string_view description;      // what search results and shared links say of the page
    std::string_view languageName;     // the language's own name, on the switch between languages
    std::string_view languageTip;      // the switch's tip, in the language shown
    std::string_view languageChanged;  // once the program starts again in this language
};

// Written to standard error once the program has ended and the terminal is given back. UTF-8:
// the file and folder names go in as the system gives them.
struct MessageTexts {
    std::string_view pictureMissing;     // "{}": the picture's file name, then its folder
    std::string_view pictureUnreadable;  // the same
    std::string_view pictureRefused;     // the same: there, but no picture the program shows
    std::string_view convertHint;        // after the above: "{}" a command that writes it as one the program shows
    std::string_view sampleHint;         // after the above: "{}" the command in the sample's folder, then with --picture
    std::string_view terminalWorks;      // after why no window could open: "{}" the command for the terminal
    std::string_view windowNotInstalled; // after why no window could open, when its module is missing
    std::string_view linesWork;          // after why the terminal cannot take the full screen: "{}" the line mode's command
};

// The command line's own output: --help and the errors around a run. UTF-8. Spoken in
// the language the option or the locale asks for, and in English when neither does.
struct CommandLineTexts {
    std::string_view usage;                   // --help: its lines, each inside 80 columns, one '\n' between two
    std::string_view languagesHeading;        // after the usage and an empty line
    std::string_view languageLine;            // "{}": a language's code, then its own name
    std::string_view sampleHelp;              // "{}": the sample picture, the command that plays it
    std::string_view unknownOption;           // "{}": the option
    std::string_view needsFile;               // the option
    std::string_view needsLanguage;           // the option, then the codes there are
    std::string_view unknownLanguage;         // the code asked for, then the codes there are
    std::string_view cannotStart;             // why no frontend could start, then what else plays
    std::string_view cannotWrite;             // the system's reason
    std::string_view writeFailed;             // the reason when the system gives none
    // Why a frontend could not start, inside cannotStart; "{}" the system's reason unless said.
    std::string_view noWindow;
    std::string_view noDisplay;            // no "{}"; the display variables follow it
    std::string_view displayVariable;      // after noDisplay, one a variable: its name, then its value
    std::string_view nothingToDrawWith;
    std::string_view noOwnFolder;
    std::string_view windowNotLoaded;      // the loader's reason
    std::string_view windowNoEntry;        // the module's file
    std::string_view terminalDumb;         // no "{}"
    std::string_view terminalInUse;        // no "{}"
    std::string_view notATerminal;         // no "{}"
    std::string_view terminalUnreadable;
    std::string_view terminalNotRaw;
    std::string_view noPipe;
    // Why the window module's file is refused before it is loaded, after its path; no "{}".
    std::string_view moduleTooShort;
    std::string_view moduleNotElf;
    std::string_view moduleForeign;
    std::string_view moduleNotShared;
    std::string_view moduleCutShort;
    std::string_view moduleHeadersUnreadable;
    std::string_view moduleNotExamined;
    std::string_view moduleNotRegular;
};

struct TextCatalogue {
    std::string_view language;      // its code, as "fi"
    std::string_view languageName;  // in the language itself, as "suomi"; UTF-8
    MenuTexts menu;
    PictureTexts picture;
    QuestionTexts questions;
    DefinitionTexts definition;
    ResultTexts result;
    InfoTexts info;
    CreditsTexts credits;
    FarewellTexts farewell;
    GraphicsTexts graphics;
    FrontendTexts frontends;
    PageTexts page;
    MessageTexts messages;
    CommandLineTexts commandLine;
};

// Every language's catalogue, the original first. The program chooses one when it
// starts and hands it down to every screen and frontend.
std::span<const TextCatalogue* const> catalogues();

// The Finnish original's, spoken when nothing asks for another language.
const TextCatalogue& originalCatalogue();

// The catalogue of a language code ("fi"); nullptr for a language there is none of.
const TextCatalogue* catalogueFor(std::string_view code);

}  // namespace kukka
