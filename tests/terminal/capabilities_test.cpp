// The probe's replies picked out of the input, and the capabilities worked out from them.
#include <gtest/gtest.h>

#include "frontends/terminal/terminal_capabilities.hpp"
#include "frontends/terminal/terminal_replies.hpp"
#include "tests/support/terminal_bytes.hpp"

namespace kukka::term {
namespace {

using kukka::test::HasBytes;
using kukka::test::LacksBytes;

// Checks the stages of finding out what a terminal can do, without a real terminal. Filter feeds
// raw bytes to a ReplyFilter and compares both the key bytes that come out and the TerminalReplies
// gathered on the way. Detect hands such a record and an environment to detectCapabilities and
// compares the outcome as one value. The Probe tests look at the string of questions that
// probeQuestions builds, which is what the answers respond to. TerminalReplies links the two
// tables, and both make their records with da() and with().
struct FilterCase {
    const char* name;
    std::vector<std::string> chunks;  // as reads deliver them
    std::string keys;                 // what must reach the key decoder
    TerminalReplies replies;
};
// GoogleTest finds this through the argument's namespace when it prints a parameter. Without it a
// failing case would be shown as raw bytes instead of its name.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// Sets the flag along with the list, so a record made here also says that the attributes were
// answered. The order of the numbers matters later: detectCapabilities reads sixel from the 4 in
// {63, 1, 2, 4, 6, 9} but not from the one in {4, 1}.
TerminalReplies da(std::vector<int> p) {
    TerminalReplies r;
    r.deviceAttributesSeen = true;
    r.deviceAttributes = std::move(p);
    return r;
}

// Works on its own copy and returns it, so a shared constant such as kSixel can be the starting
// point of many cases without being altered.
TerminalReplies with(TerminalReplies r, auto change) {
    change(r);
    return r;
}

// The attributes stay unseen in this record and the next, because the cases that use them feed the
// filter no answer to that question.
const TerminalReplies kNamesTrueColour = with(TerminalReplies{}, [](TerminalReplies& r) { r.trueColourName = true; });
const TerminalReplies kKeptDirect = with(TerminalReplies{}, [](TerminalReplies& r) { r.directColourKept = true; });

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, RepliesAreTakenAndKeysPassUnchanged) {
    const FilterCase& c = GetParam();
    ReplyFilter filter;
    std::string keys;
    // One filter takes the chunks in turn, so a sequence cut anywhere, even between the two bytes
    // that close an answer, has to be remembered from one feed to the next.
    for (const std::string& chunk : c.chunks) keys += filter.feed(chunk);
    // The input ends here, so whatever the filter still holds must be settled: a waiting escape
    // comes out as a key, while an answer that never ended is dropped. Only the joined text is
    // checked, so a case does not show which call released a byte.
    keys += filter.flush();
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(filter.replies(), c.replies);
}

// The keys and replies columns belong together. A recognised answer disappears from the keys even
// when it carries no usable value, and bytes that prove not to be an answer come back unchanged
// and in order. An empty parameter counts as zero, so the attributes "62;" give {62, 0}. Length
// has a limit too: 300 digits after an escape and bracket are returned as keys, whereas an answer
// holding 600 digits is swallowed up to its terminator and sets nothing.
INSTANTIATE_TEST_SUITE_P(
    Replies, Filter,
    ::testing::Values(
        FilterCase{"xterm_vt340", {"\x1b[?63;1;2;4;6;9;15;22c"}, "", da({63, 1, 2, 4, 6, 9, 15, 22})},
        FilterCase{"tmux", {"\x1b[?1;2c"}, "", da({1, 2})},
        FilterCase{"kitty_then_attributes",
                   {"\x1b_Gi=31;OK\x1b\\\x1b[?62;c"},
                   "",
                   with(da({62, 0}), [](TerminalReplies& r) { r.kittyGraphics = true; })},
        FilterCase{"kitty_refuses",
                   {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\"},
                   "",
                   TerminalReplies{}},
        FilterCase{"registers_and_sizes_split_over_reads",
                   {"\x1b[?1;0;25", "6S\x1b[6;1", "7;9t\x1b[4;510;720t\x1b[?", "62;4c"},
                   "",
                   with(da({62, 4}),
                        [](TerminalReplies& r) {
                            // The number arrives as "25" and "6S" in two reads and must be joined
                            // to 256. The 0 before it marks success; with a 3 there, as in
                            // registers_query_failed, nothing is recorded.
                            r.colourRegisters = 256;
                            // The answer 6;17;9 gives the height before the width, while PixelSize
                            // takes the width first.
                            r.cellSize = PixelSize{9, 17};
                            // Height comes first here as well: 4;510;720 is an area 720 wide and
                            // 510 high.
                            r.textAreaSize = PixelSize{720, 510};
                        })},
        FilterCase{"registers_query_failed", {"\x1b[?1;3;0S"}, "", TerminalReplies{}},
        FilterCase{"sixel_limit", {"\x1b[?2;0;1200;900S"}, "",
                   with(TerminalReplies{}, [](TerminalReplies& r) { r.sixelLimit = PixelSize{1200, 900}; })},
        FilterCase{"sixel_limit_query_failed", {"\x1b[?2;3;0S"}, "", TerminalReplies{}},
        FilterCase{"keys_around_a_reply", {"1\x1b[?62;4c", "\r"}, "1\r", da({62, 4})},
        FilterCase{"arrow_and_page_down_are_keys", {"\x1b[A\x1b[6~\x1b[1;5C"}, "\x1b[A\x1b[6~\x1b[1;5C",
                   TerminalReplies{}},
        FilterCase{"lone_escape_then_letter", {"\x1b", "x"}, "\x1bx", TerminalReplies{}},
        FilterCase{"escape_left_waiting_is_a_key", {"\x1b"}, "\x1b", TerminalReplies{}},
        FilterCase{"escape_breaks_an_unfinished_sequence", {"\x1b[12\x1b[?1;2c"}, "\x1b[12", da({1, 2})},
        FilterCase{"alt_underscore", {"\x1b_x"}, "\x1b_x", TerminalReplies{}},
        // The 24-bit colour questions: XTGETTCAP names, and a direct colour read back.
        FilterCase{"names_rgb", {"\x1bP1+r5247=38\x1b\\"}, "", kNamesTrueColour},
        FilterCase{"names_tc_in_lower_case_among_others", {"\x1bP1+r636f6c6f7273=323536;5463\x1b\\"}, "",
                   kNamesTrueColour},
        FilterCase{"names_unknown", {"\x1bP0+r5247\x1b\\", "\x1bP0+r5463\x1b\\"}, "", TerminalReplies{}},
        FilterCase{"names_of_other_capabilities", {"\x1bP1+r636f6c6f7273=323536\x1b\\"}, "", TerminalReplies{}},
        FilterCase{"direct_colour_kept_with_colons", {"\x1bP1$r0;38:2::1:2:3m\x1b\\"}, "", kKeptDirect},
        FilterCase{"direct_colour_kept_with_semicolons", {"\x1bP1$r0;38;2;1;2;3m\x1b\\"}, "", kKeptDirect},
        FilterCase{"direct_colour_turned_into_an_index", {"\x1bP1$r0;38;5;16m\x1b\\"}, "", TerminalReplies{}},
        FilterCase{"other_numbers_are_no_direct_colour", {"\x1bP1$r0;38;2;1;2;30m\x1b\\"}, "", TerminalReplies{}},
        FilterCase{"rendition_query_refused", {"\x1bP0$r\x1b\\"}, "", TerminalReplies{}},
        FilterCase{"answers_split_over_reads", {"\x1bP1+r52", "47=38\x1b", "\\", "\x1bP1$r0;38:2::1:2:3", "m\x1b\\"},
                   "", with(kNamesTrueColour, [](TerminalReplies& r) { r.directColourKept = true; })},
        FilterCase{"answers_then_attributes_and_keys", {"\x1bP1+r5247=38\x1b\\\x1b[?1;2c", "4\r"}, "4\r",
                   with(da({1, 2}), [](TerminalReplies& r) { r.trueColourName = true; })},
        FilterCase{"garbled_answer_cut_by_the_attributes", {"\x1bP1+r52\x1b[?1;2c"}, "", da({1, 2})},
        FilterCase{"garbled_answer_cut_by_keys", {"\x1bP1$r0;38:2", "\x1bx"}, "\x1bx", TerminalReplies{}},
        FilterCase{"enter_after_a_cut_answer_is_a_key", {"\x1bP1+r5247=3", "\r"}, "\r", TerminalReplies{}},
        FilterCase{"answer_that_never_ends_is_no_key", {"\x1bP1+r5247"}, "", TerminalReplies{}},
        FilterCase{"endless_answer_counts_for_nothing",
                   {"\x1bP1+r5247=" + std::string(600, '3') + "\x1b\\", "x"}, "x", TerminalReplies{}},
        FilterCase{"alt_shift_p_is_a_key", {"\x1bPx", "\x1bP1x"}, "\x1bPx\x1bP1x", TerminalReplies{}},
        FilterCase{"endless_reply_is_let_go",
                   {"\x1b[" + std::string(300, '1')},
                   "\x1b[" + std::string(300, '1'),
                   TerminalReplies{}}),
    [](const ::testing::TestParamInfo<FilterCase>& p) { return std::string(p.param.name); });

// Holds one pair of inputs and the complete result expected for it, so a case about colour also
// pins down the drawing method, the registers and the cell size.
struct DetectCase {
    const char* name;
    TerminalEnvironment env;
    TerminalReplies replies;
    TerminalCapabilities want;
};
void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

// Makes an environment of 80 columns and 30 rows. Pixel sizes left at 0 mean that the window size
// tells nothing about the cells, so a cell size has to come from the replies.
TerminalEnvironment env(const char* term, const char* colorterm, int xpixel = 0, int ypixel = 0) {
    // The first flag is always true here, which is why the two latin1 cases spell out the whole
    // structure to pass false.
    return TerminalEnvironment{term, colorterm, true, false, 80, 30, xpixel, ypixel};
}

// Leaves the sixel limit empty, so sixel_limit_as_reported has to build its expected value by
// hand.
TerminalCapabilities caps(Drawing d, ColourDepth depth, std::optional<PixelSize> cell, int registers = 256) {
    return TerminalCapabilities{d, depth, registers, cell, std::nullopt};
}

// The 4 after the first number announces sixel. There is no cell size in this record, and without
// one from elsewhere the result falls back to symbols.
const TerminalReplies kSixel = da({63, 1, 2, 4, 6, 9});
const TerminalReplies kSixelWithCells = with(kSixel, [](TerminalReplies& r) { r.cellSize = PixelSize{6, 13}; });
// Carries a cell size on purpose: when a case with this record ends in symbols, the missing 4 is
// the reason and not a missing size.
const TerminalReplies kPlain = with(da({63, 1, 2}), [](TerminalReplies& r) { r.cellSize = PixelSize{6, 13}; });
constexpr auto T = ColourDepth::TrueColour;
constexpr auto I = ColourDepth::Indexed256;

class Detect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(Detect, FromEnvironmentAndReplies) {
    const DetectCase& c = GetParam();
    EXPECT_EQ(detectCapabilities(c.env, c.replies), c.want);
}

// Cell sizes are worked out by division when no reply gives them: a window of 480x390 pixels over
// 80x30 cells is 6x13, and a text area of 720x510 is 9x17. A window of 80x30 pixels would make
// cells of 1x1, so the reply is used instead. Register counts are capped, 1024 becoming 256, while
// 2 are too few for sixel. Kitty drawing needs the graphics reply; the terminal's name alone
// leaves symbols.
INSTANTIATE_TEST_SUITE_P(
    Terminals, Detect,
    ::testing::Values(
        DetectCase{"no_answers", env("xterm-256color", ""), TerminalReplies{}, caps(Drawing::Symbols, I, {})},
        DetectCase{"plain_xterm", env("xterm", "truecolor"), kPlain, caps(Drawing::Symbols, T, PixelSize{6, 13})},
        DetectCase{"sixel_cell_from_reply", env("xterm", ""), kSixelWithCells,
                   caps(Drawing::Sixel, I, PixelSize{6, 13})},
        DetectCase{"sixel_cell_from_winsize", env("xterm", "", 480, 390), kSixel,
                   caps(Drawing::Sixel, I, PixelSize{6, 13})},
        DetectCase{"sixel_cell_from_text_area", env("xterm", ""),
                   with(kSixel, [](TerminalReplies& r) { r.textAreaSize = PixelSize{720, 510}; }),
                   caps(Drawing::Sixel, I, PixelSize{9, 17})},
        DetectCase{"sixel_without_cell_size_draws_symbols", env("xterm", ""), kSixel, caps(Drawing::Symbols, I, {})},
        DetectCase{"sixel_sixteen_registers", env("xterm", ""),
                   with(kSixelWithCells, [](TerminalReplies& r) { r.colourRegisters = 16; }),
                   caps(Drawing::Sixel, I, PixelSize{6, 13}, 16)},
        DetectCase{"sixel_many_registers", env("xterm", ""),
                   with(kSixelWithCells, [](TerminalReplies& r) { r.colourRegisters = 1024; }),
                   caps(Drawing::Sixel, I, PixelSize{6, 13}, 256)},
        DetectCase{"sixel_too_few_registers", env("xterm", ""),
                   with(kSixelWithCells, [](TerminalReplies& r) { r.colourRegisters = 2; }),
                   caps(Drawing::Symbols, I, PixelSize{6, 13})},
        DetectCase{"sixel_limit_as_reported", env("xterm", ""),
                   with(kSixelWithCells, [](TerminalReplies& r) { r.sixelLimit = PixelSize{1200, 900}; }),
                   TerminalCapabilities{Drawing::Sixel, I, 256, PixelSize{6, 13}, PixelSize{1200, 900}}},
        DetectCase{"four_as_the_class_is_no_sixel", env("vt", ""),
                   with(da({4, 1}), [](TerminalReplies& r) { r.cellSize = PixelSize{6, 13}; }),
                   caps(Drawing::Symbols, I, PixelSize{6, 13})},
        DetectCase{"kitty", env("xterm-kitty", "truecolor", 800, 600),
                   with(da({62, 52}), [](TerminalReplies& r) { r.kittyGraphics = true; }),
                   caps(Drawing::Kitty, T, PixelSize{10, 20})},
        DetectCase{"kitty_name_without_reply", env("xterm-kitty", "truecolor", 800, 600), da({62}),
                   caps(Drawing::Symbols, T, PixelSize{10, 20})},
        DetectCase{"huge_cells_are_garbage", env("xterm", "", 65535, 65535),
                   with(kSixel, [](TerminalReplies& r) { r.cellSize = PixelSize{4000, 9000}; }),
                   caps(Drawing::Symbols, I, {})},
        DetectCase{"silly_winsize_falls_back_to_reply", env("xterm", "", 80, 30), kSixelWithCells,
                   caps(Drawing::Sixel, I, PixelSize{6, 13})},
        DetectCase{"true_colour_by_name", env("xterm-256color", ""), with(kPlain, [](TerminalReplies& r) {
                       // COLORTERM is empty in this case, so the reply alone has to raise the
                       // depth from 256 colours to 24 bits.
                       r.trueColourName = true;
                   }), caps(Drawing::Symbols, T, PixelSize{6, 13})},
        DetectCase{"true_colour_kept_as_set", env("xterm", ""), with(kPlain, [](TerminalReplies& r) {
                       // The second way to 24 bits: no capability name was confirmed, but a direct
                       // colour was read back as it had been set.
                       r.directColourKept = true;
                   }), caps(Drawing::Symbols, T, PixelSize{6, 13})},
        DetectCase{"colorterm_of_another_kind_asks", env("xterm", "rxvt-xpm"), kPlain,
                   caps(Drawing::Symbols, I, PixelSize{6, 13})},
        DetectCase{"latin1_locale_keeps_images", TerminalEnvironment{"xterm", "truecolor", false, false, 80, 30, 0, 0},
                   kSixelWithCells, caps(Drawing::Sixel, T, PixelSize{6, 13})},
        DetectCase{"latin1_locale_without_images", TerminalEnvironment{"xterm", "truecolor", false, false, 80, 30, 0, 0},
                   kPlain, caps(Drawing::Text, T, PixelSize{6, 13})}),
    [](const ::testing::TestParamInfo<DetectCase>& p) { return std::string(p.param.name); });

TEST(Probe, AsksForTrueColourWhereTheEnvironmentDoesNotSay) {
    TerminalEnvironment screen = env("screen", "");
    // COLORTERM is empty here, so without this flag the environment would be one that gets asked.
    screen.gnuScreen = true;
    struct Asked {
        TerminalEnvironment env;
        bool asks;
    };
    // An unknown word such as "yes" is treated like no word at all and leads to the question. The
    // Linux console and GNU Screen are not asked even though COLORTERM tells nothing about them.
    for (const Asked& a : {Asked{env("xterm", ""), true}, Asked{env("xterm", "yes"), true},
                           Asked{env("xterm", "truecolor"), false}, Asked{env("xterm", "24bit"), false},
                           Asked{env("linux", ""), false}, Asked{screen, false}}) {
        const std::string q = probeQuestions(a.env);
        SCOPED_TRACE(a.env.term + " COLORTERM=" + a.env.colorterm);
        // Comparing the two truth values tests both directions: the question must be there when
        // expected and absent otherwise.
        EXPECT_EQ(q.find("\x1bP+q5247;5463\x1b\\") != std::string::npos, a.asks);
        const std::size_t set = q.find("\x1b[38;2;1;2;3m"), asked = q.find("\x1bP$qm\x1b\\"), reset = q.find("\x1b[0m");
        EXPECT_EQ(set != std::string::npos, a.asks);
        // The colour is set, asked for and taken back before anything is drawn.
        if (a.asks) {
            // Checked only when the question is asked. Otherwise set is npos, the largest value of
            // its type, and set < asked could not hold.
            EXPECT_TRUE(set < asked && asked < reset);
        }
        // The final question is three bytes long. The string must have at least that many, since a
        // smaller size would wrap in the subtraction and make substr throw.
        EXPECT_EQ(q.substr(q.size() - 3), "\x1b[c");
    }
}

TEST(Probe, AsksOnlyTheQuestionsThisTerminalTakesQuietly) {
    // All three copies are taken before any flag is set. Were tmux copied after the next line, it
    // would carry the GNU Screen flag too.
    TerminalEnvironment screen = env("xterm", ""), tmux = screen, kitty = screen;
    screen.gnuScreen = true;
    tmux.tmux = true;
    kitty.kitty = true;
    struct Asked {
        const char* name;
        TerminalEnvironment env;
        bool kittyQuestion, sixelQuestions;
    };
    // The Linux console has no flag of its own in this table and is recognised by its terminal
    // name.
    for (const Asked& a : {Asked{"plain", env("xterm", ""), true, true}, Asked{"gnu_screen", screen, false, true},
                           Asked{"tmux", tmux, false, true}, Asked{"console", env("linux", ""), false, true},
                           Asked{"kitty", kitty, true, false}}) {
        SCOPED_TRACE(a.name);
        const std::string q = probeQuestions(a.env);
        if (a.kittyQuestion) {
            EXPECT_PRED_FORMAT2(HasBytes, q, "\x1b_G");
        } else {
            // Looks for the shorter opening without the G, so no string of this kind may be sent
            // at all, whatever it holds.
            EXPECT_PRED_FORMAT2(LacksBytes, q, "\x1b_");
        }
        // The first asks for the colour registers and the second for the largest sixel image;
        // their answers begin with the same 1 or 2 in the Filter table.
        for (const char* sixel : {"\x1b[?1;1;0S", "\x1b[?2;1;0S"}) {
            if (a.sixelQuestions) {
                EXPECT_PRED_FORMAT2(HasBytes, q, sixel);
            } else {
                EXPECT_PRED_FORMAT2(LacksBytes, q, sixel);
            }
        }
        // The device attributes come last: their answer ends the wait.
        EXPECT_EQ(q.substr(q.size() - 3), "\x1b[c");
        // The cell size is asked for in each of the five environments, as both ways of drawing
        // images need it.
        EXPECT_PRED_FORMAT2(HasBytes, q, "\x1b[16t");
    }
}

}  // namespace
}  // namespace kukka::term
