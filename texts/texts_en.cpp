// The English texts of every screen and frontend, in the places of the Finnish ones.
#include "texts/texts.hpp"

#include "console/cp437.hpp"

namespace kukka {
namespace {

using A = Align;

// Answers to question 1. The question in kEnglishTexts keeps a span over this array and no copy,
// so the array has to live as long as the catalogue, which a constant at namespace scope does. The
// span's length is also the number of answers the question accepts: a fourth entry here would make
// 4 a valid answer, not just add a line to the screen.
constexpr PlacedText kOptions1[] = {
    {"1 = Yes"_cp, 8, 28},
    {"2 = No"_cp, 10, 28},
    {"3 = Sometimes"_cp, 12, 28},
};
// A blank row stands below the second option where a third could be.
constexpr PlacedText kOptions2[] = {
    {"1 = Yes"_cp, 8, 28},
    {"2 = Nah, I don't"_cp, 10, 28},
};
// Answers to question 3. Each entry gives its text, row and column, and the alignment left out
// stays Align::Left, so firstColumn returns the column unchanged however long the text is. The
// longest answer, the second, has 27 characters and so runs from column 28 to 54. The prompt row,
// 14, is set beside the question and not here; it has to stay below the last answer's row, 12.
constexpr PlacedText kOptions3[] = {
    {"1 = I do, and it stays"_cp, 8, 28},
    {"2 = I don't, and never will"_cp, 10, 28},
    {"3 = I am bald"_cp, 12, 28},
};
// Answers to question 4, three columns further left than those of questions 1 to 3. The third
// answer is the long one: its 48 characters run from column 25 to 72. Nothing in firstColumn
// shortens or wraps a left-aligned text, so whoever rewords an answer has to count its characters
// against the row's width by hand.
constexpr PlacedText kOptions4[] = {
    {"1 = Yes"_cp, 8, 25},
    {"2 = No"_cp, 10, 25},
    {"3 = Could somebody tell me what this HIPPIE is ?"_cp, 12, 25},
};
// Answers to question 5. The words are those of kOptions1, but the column is part of every entry,
// and here it is 25 instead of 28, so the two questions cannot share one array. The next array
// belongs to question 7: question 6 asks about the two figures, and its entry in the catalogue has
// an empty span where the others name their answers.
constexpr PlacedText kOptions5[] = {
    {"1 = Yes"_cp, 8, 25},
    {"2 = No"_cp, 10, 25},
    {"3 = Sometimes"_cp, 12, 25},
};
// Answers to question 7, each of which finishes the sentence the question begins, "If somebody
// hits you, then...", so the question and its answers have to be reworded together. The digit
// before each equals sign is ordinary text that nothing here checks against the entry's position;
// moving an entry means changing its digit and its row as well.
constexpr PlacedText kOptions7[] = {
    {"1 = I turn the other cheek"_cp, 8, 25},
    {"2 = I pay them back in kind"_cp, 10, 25},
    {"3 = I run away"_cp, 12, 25},
};
// Answers to question 8, the longest list. Answer n stands on row 6 + 2n, so the first is on row 8
// and the seventh on row 20. That leaves the prompt the row right below, 21, with no blank row
// between. An eighth answer at the same spacing would fall on row 22, under the prompt, so the
// list cannot grow without moving the prompt or closing up the rows. The dots after each equals
// sign carry on from those that end the question.
constexpr PlacedText kOptions8[] = {
    {"1 =...Oiva Sammal and Reino Kanerva"_cp, 8, 25},
    {"2 =...Boyzone and Backstreet Boys"_cp, 10, 25},
    {"3 =...Black/DOOM Metal"_cp, 12, 25},
    {"4 =...Captain Jack and X-Perience"_cp, 14, 25},
    {"5 =...Vuorikaski and Kronfeldt"_cp, 16, 25},
    {"6 =...Eppu Normaali and Leevi and the Leavings"_cp, 18, 25},
    {"7 =...The Beatles"_cp, 20, 25},
};
// Answers to question 9. Two of the findings further down, the second text of rule 3 and the text
// of rule 8, speak of fishing and golf too, so a new wording here should be read together with
// them. The order matters as well: a player answers with a number, and swapping the words of the
// first two entries would give the same number the opposite meaning.
constexpr PlacedText kOptions9[] = {
    {"1 = I love to fish"_cp, 8, 25},
    {"2 = Golf is close to my heart"_cp, 10, 25},
    {"3 = I do neither"_cp, 12, 25},
};
// Answers to question 10. Four of them at two rows apart end on row 14, so the prompt is on row 15
// here and not on 14 as for the questions with three answers. The name in the first answer comes
// back in the findings, in part in the second text of rule 1 and in full in rule 9; a change of
// spelling has to be made in all three places.
constexpr PlacedText kOptions10[] = {
    {"1 = Ulrik Vahvanen"_cp, 8, 25},
    {"2 = Milton Brackett"_cp, 10, 25},
    {"3 = Kunigunde I"_cp, 12, 25},
    {"4 = Eero Lampola"_cp, 14, 25},
};
// Answers to question 11, the last. They start in column 22, and the third, with 43 characters,
// ends in column 64. The catalogue holds its questions in a std::array of 11, matched to these
// lists by position alone: one entry too many does not compile, but one too few does, and leaves
// the last question with empty texts and no answers.
constexpr PlacedText kOptions11[] = {
    {"1 = They're people just like us"_cp, 8, 22},
    {"2 = I take no stand"_cp, 10, 22},
    {"3 = I don't want them as neighbours, never!"_cp, 12, 22},
};

// HIPPIE in the letters of the Finnish word, one E more. The stems of H, I and P
// run two rows below the bowls; the E closes on the last row.
constexpr PlacedText kBanner[] = {
    {"██  ██  ██  ██████  ██████  ██  ██████  "_cp, 1, 22},
    {"██  ██  ██  ██  ██  ██  ██  ██  ██      "_cp, 2, 22},
    {"██████  ██  ██████  ██████  ██  ████    "_cp, 3, 22},
    {"██  ██  ██  ██      ██      ██  ██      "_cp, 4, 22},
    {"██  ██  ██  ██      ██      ██  ██████  "_cp, 5, 22},
};

// The two dictionary entries below the banner and its bar, which end on row 7. Rows 10 and 15 are
// left out on purpose of the layout: they stay blank after the headword and between the two
// entries. An entry with a single number starts in column 1, the default; the sources are set in
// from column 27. Sentences are broken by hand, one entry a row, so a longer wording means moving
// words to the next entry and checking the rows after it.
constexpr PlacedText kDefinitions[] = {
    {"HIPPIE (Fin. hippi)"_cp, 9},
    {"A hippie is an adherent of the flower creed born in the 1960s, who opposes"_cp, 11},
    {"war, loves nature and wears long hair and colourful clothes."_cp, 12},
    {"- Aapeli Kuusirinne and Selma Haavikko-Tuomela:"_cp, 13, 27},
    {"MODERN FINNISH VOCABULARY  (Kaarnakirjat 1986)"_cp, 14, 27},
    {"hippie (pl. hippies) n. one who wears a flowery shirt, plays the flute"_cp, 16},
    {"and talks about world peace, but never does the dishes. Recognised by long"_cp, 17},
    {"hair and by sandals, which are worn in winter too."_cp, 18},
    {"- Toivo Jäkälä:"_cp, 19, 27},
    {"THE GREAT FOLK DICTIONARY (Sammalkustannus 1993)"_cp, 20, 27},
};

// The trailing blanks are the texts' own, and so is the word broken over two rows.
constexpr PlacedText kInfoLines[] = {
    {"Kukkaviisari measures with eleven questions whether you are a HIPPIE. "_cp, 1},
    {"This time hippiness is not in the eye of the beholder: this program pushes"_cp, 2},
    {"your processor's computing power to its utmost limits. It will also tell "_cp, 3},
    {"you other things you may not know about yourself. The results of this pro-"_cp, 4},
    {"gram are best taken with humour, but isn't there usually a grain of truth"_cp, 5},
    {"in things? ;)"_cp, 6},
    {"RoutaKit 1997"_cp, 7, 47},
};

// The hippie tried to name the first of the greeted and gave up half-way.
constexpr CreditLine kRoles[] = {
    {3, "Idea"_cp, "Jusa"_cp},
    {4, "Coding"_cp, "Jusa"_cp},
    {5, "Graphics"_cp, "Jusa"_cp, true},
    {6, "Coffee making"_cp, "Jusa"_cp},
    {7, "Me myself"_cp, "Jusa"_cp},
    {8, "Hippie"_cp, "Veks...uhh..dunno"_cp},
    {10, "Beta testing"_cp, "Jusa & Raiku"_cp},
};

// --help, each line inside 80 columns.
constexpr std::string_view kUsage[] = {
    "Usage: kukkaviisari [--window | --terminal | --lines] [--fullscreen]",
    "                    [--picture FILE] [--language CODE]",
    "",
    "A humorous Finnish personality quiz. Run it in the folder that holds HIPPI.BMP,",
    "or name the picture with --picture.",
    "",
    "  --window      open a window (the default when a display is reachable)",
    "  --terminal    run in this terminal (the default without a display)",
    "  --lines       plain text, read and written a line at a time (the default",
    "                where the terminal cannot take the full screen, or for a pipe)",
    "  --fullscreen  start the window full-screen",
    "  --picture FILE",
    "                show FILE, a 256-colour BMP picture, instead of HIPPI.BMP here",
    "  --language CODE",
    "                speak the language CODE instead of the one the environment names",
    "  --help, -h    show this help and exit",
    "  --version     show the version and exit",
};

}  // namespace

// A constant at namespace scope is private to its source file unless declared extern, which lets
// other files refer to this one. Designated members must keep the order of their structs. Texts
// with _cp are for code page 437; those of the page, the messages and the command line are plain
// literals, because they are UTF-8. Each "{}" is filled by position, so a rewording must keep
// their order. Verdicts go by position too: hippie value v is entry v - 3, so 12 takes the last,
// index 9. Blanks that open some messages separate them from the sentence before.
extern constexpr TextCatalogue kEnglishTexts = {
    .language = "en",
    .languageName = "English",
    .menu = {
        .lines = {{
            {"MAIN MENU"_cp, 2, 29},
            {"1=START"_cp, 6, 29},
            {"2=KUKKAVIISARI INFO"_cp, 8, 29},
            {"3=AUTHOR(S)"_cp, 10, 29},
            {"4=QUIT"_cp, 12, 29},
        }},
        .hint = {"Always press ENTER after pressing a number!"_cp, 20, 18},
        .notice = {"RoutaKit unveils"_cp, 28, 1, A::Right},
        .prompt = {"Tap a number"_cp, 23, 1},
    },
    .picture = {
        .notFound = "Picture file not found."_cp,
        .notBitmap = "The file has been messed with, or it is not a BMP."_cp,
        .not256Colours = "The picture is compressed. (=not 256-colour)"_cp,
        .labelCol = 2,
        .numberCol = 12,
        .report = {{
            {"File size:"_cp, "bytes"_cp},
            {"Width:"_cp, "pixels"_cp},
            {"Height:"_cp, "pixels"_cp},
        }},
        .pressEnter = {"Press Enter, and the picture comes onto your screen!"_cp, 0, 2},
        .waiting = {"Hold on, changing the palette."_cp, 1, 1},
        .progressDot = "."_cp,
        .name = {"{}"_cp, 22, 1, A::Centre},
    },
    .questions = {
        .title = {"QUESTION {}"_cp, 1, 30},
        .prompt = {"ANSWER"_cp, 0, 1},
        .questions = {{
            {{"Does it feel like the world hates you ?"_cp, 5, 18}, kOptions1, 14},
            {{"Do you like nature ?"_cp, 5, 24}, kOptions2, 13},
            {{"Do you have long hair ?"_cp, 5, 23}, kOptions3, 14},
            {{"Do you consider yourself a hippie ?"_cp, 5, 24}, kOptions4, 14},
            {{"Do you take drugs ?"_cp, 5, 24}, kOptions5, 14},
            {{"Which of the pictures below is a circle?"_cp, 5, 21}, {}, 15},
            {{"If somebody hits you, then... "_cp, 5, 24}, kOptions7, 14},
            {{"Is your taste in music..."_cp, 5, 22}, kOptions8, 21},
            {{"Do you fish, or perchance golf ?"_cp, 5, 23}, kOptions9, 14},
            {{"Which great man of history reflects you best ?"_cp, 5, 16}, kOptions10, 15},
            {{"What do you think of dark-skinned people ?"_cp, 5, 21}, kOptions11, 14},
        }},
        .figureLabels = {{
            {"1."_cp, 10, 25},
            {"2."_cp, 10, 45},
        }},
    },
    .definition = {
        .banner = kBanner,
        // Four blocks left of the word and three right of it, as under the Finnish one.
        .bar = {"█████████████████████████████████████████████  "_cp, 7, 18},
        .definitions = kDefinitions,
    },
    .result = {
        .title = {"Your hippie value is expressed as a bar. "_cp, 1},
        .scaleLabels = {{
            {"Normal"_cp, 3, 5},
            {"Almost a hippie"_cp, 3, 37},
            {"Full hippie"_cp, 3, 63},
        }},
        .verdicts = {{
            {{"You are not a hippie. My congratulations. You may live a normal life."_cp, 7}, {}},
            {{"As you can see, you are a fairly normal type.   "_cp, 7}, {}},
            {{"No cause for alarm yet. "_cp, 7}, {}},
            {{"You are nearing the hippie border, but there is still some normality in you. "_cp, 7}, {}},
            {{"Better watch your step. You are normal, but...  "_cp, 7}, {}},
            {{"You are still fairly normal. But the hippie border is drawing near..."_cp, 7}, {}},
            {{"You may yet become a decent human being, but it will take a great deal of"_cp, 7},
             {"toil. If you were a little more hippie, there would be no way back."_cp, 8}},
            {{"You are a hippie. Not quite 90%, but enough. One should give some thought"_cp, 7},
             {"to one's life."_cp, 8}},
            {{"You are a hippie. About 90-95% of you is hippie. "_cp, 7}, {}},
            {{"You are as hippie as can be. That is 100% I hope you are at least proud"_cp, 7},
             {"of your hippiness."_cp, 8}},
        }},
        .findingsHeading = {"What else kukkaviisari found out about you:"_cp},
        .findings = {{
            {{"-You are a skinhead. Move to Joensuu or something ;)"_cp, {}},
             {"-You are a skinhead, but why don't you admire Ulrik?"_cp, {}}},
            {{"-You are a WIMP, and of the worst kind."_cp, {}}, {}},
            {{"-You are a LAID-BACK type. That is worse than being a hippie! Stop it!"_cp, {}},
             {"-You fisherman, you! Fishing is stupid and idiotic! Stop it!"_cp, {}}},
            {{"-You can't tell a circle from a rectangle! You are an IDIOT!"_cp, {}}, {}},
            {{"-You are a racist."_cp, {}}, {}},
            {{"-You are a Satan worshipper, and of the worst kind!"_cp, {}},
             {"-You are a Satan worshipper."_cp, {}}},
            {{"-Have you considered a career as an agricultural secretary?"_cp, {}}, {}},
            {{"-Golf is no pastime for normal people!"_cp, {}}, {}},
            {{"-Have you thought of seeing a psychiatrist? You can't be (entirely) normal if"_cp,
              "Ulrik Vahvanen is your role model. Think of your future!"_cp},
             {}},
        }},
    },
    .info = {.lines = kInfoLines},
    .credits = {
        .heading = {"RoutaKit TEAM:"_cp, 1},
        .roleCol = 12,
        .creditCol = 31,
        .roles = kRoles,
        .greetingsHeading = {"Greetings go out to:"_cp, 12},
        .greetings = {"VeksiJokkeNipa3xSepeTinttiHerttaOskariPullaETC."_cp, 14},
    },
    .farewell = {.quotations = {{
        {"Test your hippie value, even Torsti tested his! -RoutaKit"_cp, 1},
        {"Life is hard, get a helmet! -Pekkarila"_cp, 1},
        {"What is this GORE? -R.Nurmesalo "_cp, 1},
        {"HIPIT RAUTAA (5'20) -Found e.g. on Eppu Normaali's album Repullinen hittejä"_cp, 1},
        {"A Finn, a Swede and a Norwegian tested their hippie values..."_cp, 1},
        {"If I ain't playin' volleyball, I'm playin' RoutaKit games -T.Haapaniemi"_cp, 1},
        {"RoutaKit had a hand in the death of RLV! -FBI"_cp, 1},
        {"Truth is in here! (Said D.Kestrel on seeing KUKKAVIISARI)"_cp, 1},
        {"Even a hippie would play, if able he were -J.Viita"_cp, 1},
        {"RoutaKit, quality since 1995!"_cp, 1},
        {"I am a realist. -P.Salmela"_cp, 1},
        {"http://www.kukkuluuruu.invalid/~hopsis/tiputi/routakit/index.html"_cp, 1},
        {"Yippe-ki-ya, motherfucker! -Rick Harlow"_cp, 1},
        {"Mein führer, ich bin dagegen! -Less famous last words"_cp, 1},
    }}},
    .graphics = {
        .picture = "Picture {}, {} x {} pixels."_cp,
        .figures = "Two figures: a circle on the left, marked {}, and a rectangle on the right, marked {}"_cp,
        .banner = "HIPPIE"_cp,
        .resultBar = "Bar: hippie value {} on a scale of {} to {}, ending near {}."_cp,
    },
    .frontends = {
        .terminalTooSmall = "The terminal is too small: {}x{} needed, now {}x{}"_cp,
        .windowTitle = "Kukkaviisari"_cp,
        // Plain ASCII: window titles outside a UTF-8 locale lose anything else.
        .windowNote = "{} - {}"_cp,
        .screenTextCopied = "screen text copied"_cp,
        .snapshotSaved = "saved {}"_cp,
        .snapshotFailed = "could not save the screenshot"_cp,
        .linesKeyPrompt = "(Enter to go on) "_cp,
    },
    .page = {
        .ended = "The program has ended. Press any key or tap the screen to start it again.",
        .screenTextCopied = "Screen text copied.",
        .copyFailed = "Could not copy.",
        .copyRefused = "The browser does not allow copying.",
        .pasteWithKeys = "Paste with Ctrl+V.",
        .fullscreenFailed = "Could not go full screen.",
        .snapshotSaved = "Saved {}.",
        .snapshotFailed = "Could not save the screenshot.",
        .pictureTaken = "Picture {} is now HIPPI.BMP.",
        .pictureUnreadable = "Could not read the file {}.",
        .screenName = "Kukkaviisari screen",
        .typingName = "Type to the program",
        .fullscreen = {"Full screen", "Full screen (F11, Alt+Enter)"},
        .screenshot = {"Screenshot", "Saves the screen as a PNG picture"},
        .copy = {"Copy text", "The screen's text to the clipboard (Ctrl+Shift+C)"},
        .paste = {"Paste", "The clipboard's text as key presses (Ctrl+V)"},
        .picture = {"Own picture", "Your own HIPPI.BMP; you can also drop a file on the page"},
        .keypad = {"Keys", "Number keys on the screen"},
        .keypadErase = "Erase",
        .keypadEnter = "Enter ⏎",
        .keypadEnterName = "Enter",
        .updateReady = "A new version is ready:",
        .updateReload = "reload the page",
        .description = "Kukkaviisari: a humorous personality quiz that tells you how much of a hippie you are. "
                       "Eleven questions, your hippie value as a bar, and a parting quotation.",
        .languageName = "English",
        .languageTip = "Language: the program starts again in the one you choose",
        .languageChanged = "The program started again in English.",
    },
    .messages = {
        .pictureMissing = "kukkaviisari: there is no picture {} in the folder {}.",
        .pictureUnreadable = "kukkaviisari: the picture {} in the folder {} cannot be read.",
        .pictureRefused = "kukkaviisari: {} in the folder {} is no 256-colour BMP picture.",
        .sampleHint = " To play with the sample picture: {} or {}",
        .terminalWorks = " The game works in a terminal: {}",
        .windowNotInstalled = " The window comes with the package kukkaviisari-window.",
        .linesWork = " The game works as lines of text: {}",
    },
    .commandLine = {
        .usage = kUsage,
        .languagesHeading = "Languages (unless chosen, from LANGUAGE, LC_ALL, LC_MESSAGES or LANG):",
        .languageLine = "  {}  {}",
        .sampleHelp = "The sample picture is {}; to play with it: {}",
        .unknownOption = "kukkaviisari: unknown option '{}'",
        .needsFile = "kukkaviisari: option '{}' needs a file",
        .needsLanguage = "kukkaviisari: option '{}' needs a language code: {}",
        .unknownLanguage = "kukkaviisari: there is no language '{}'; the languages are {}",
        .cannotStart = "kukkaviisari: cannot start: {}.{}",
        .cannotWrite = "kukkaviisari: cannot write to standard output: {}",
        .writeFailed = "write error",
    },
};

}  // namespace kukka
