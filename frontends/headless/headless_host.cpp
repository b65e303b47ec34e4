// Scripted keys on a virtual clock; every presented frame kept for the tests.
#include "frontends/headless/headless_host.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace kukka {

// Each character becomes one step, and all steps of a call share the same tick. A character that
// code page 437 lacks is sent as Other instead of being dropped.
HeadlessHost& HeadlessHost::type(std::string_view utf8, std::optional<std::int64_t> atTick) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = detail::decodeUtf8(utf8, i);
        KeyEvent key;
        if (cp == U'\n') key = KeyEvent::of(KeyEvent::Kind::Enter);
        else if (cp == U'\b') key = KeyEvent::of(KeyEvent::Kind::Backspace);
        else if (auto b = unicodeToCp437(cp)) key = KeyEvent::character(*b);
        else key = KeyEvent::of(KeyEvent::Kind::Other);
        std::optional<Nanos> at;
        if (atTick) at = ticksToNanos(*atTick);
        script_.push_back({key, at});
    }
    return *this;
}

HeadlessHost& HeadlessHost::press(KeyEvent::Kind kind, std::optional<std::int64_t> atTick) {
    std::optional<Nanos> at;
    if (atTick) at = ticksToNanos(*atTick);
    script_.push_back({KeyEvent::of(kind), at});
    return *this;
}

// The cast cuts off the fraction, and the division may fall just short of a whole tick; the small
// addition makes 2.9999999 come out as 3.
std::int64_t HeadlessHost::ticks() const {
    return static_cast<std::int64_t>(static_cast<double>(now_.count()) / (kTickSeconds * 1e9) + 1e-6);
}

// The check comes first, so a DamageMissed leaves last_ and frames_ as they were. last_ points to
// the caller's screen, not to a copy.
void HeadlessHost::present(const Display& screen, const Damage& damage) {
    if (checkingDamage_) damageCheck_.present(screen, damage);
    last_ = &screen;
    if (recording_) frames_.push_back(screen);
}

std::optional<KeyEvent> HeadlessHost::waitEvent(std::optional<Nanos> deadline) {
    if (!script_.empty()) {
        const Step& step = script_.front();
        // A step whose time has passed is due now, so the clock does not run backwards.
        const Nanos due = step.at ? std::max(*step.at, now_) : now_;
        // With the clock at 0, a key due at 5 s and a deadline of 3 s, the key stays in the
        // script, the clock moves to 3 s and nullopt is returned; a later wait can deliver the
        // key.
        if (!deadline || due <= *deadline) {
            now_ = due;
            // The key is copied because `step` refers to the front of the deque, which pop_front
            // destroys.
            KeyEvent key = step.key;
            key.at = now_;
            script_.pop_front();
            return key;
        }
    }
    // Reached without a deadline only when the script is empty, since any step left would have
    // been handed over above.
    if (!deadline) throw ScriptExhausted();
    if (*deadline > now_) now_ = *deadline;
    return std::nullopt;
}

RunOutcome runHeadless(HeadlessHost& host, const std::function<void(Console&)>& body) {
    Console console(host);
    RunOutcome outcome;
    try {
        body(console);
    } catch (const ProgramEnd& end) {
        outcome = {RunOutcome::How::Ended, end.exitCode};
    } catch (const ScriptExhausted&) {
        outcome = {RunOutcome::How::ScriptExhausted, 0};
    }
    // The copy must be made before `console` is destroyed on return, as last_ may point to its
    // screen. Exceptions other than the two caught skip this step.
    host.keepFinalScreen(console.screen());
    return outcome;
}

std::string HeadlessHost::startupOutputUtf8() const {
    std::string text;
    // Text is converted between line breaks so that these stay '\n'. A text ending in one yields a
    // last empty piece, which adds nothing.
    for (std::size_t start = 0; start <= startupOutput_.size();) {
        const std::size_t nl = std::min(startupOutput_.find('\n', start), startupOutput_.size());
        text += cp437ToUtf8(std::string_view(startupOutput_).substr(start, nl - start));
        if (nl < startupOutput_.size()) text += '\n';
        start = nl + 1;
    }
    return text;
}

std::string screenText(const Display& screen) {
    std::string out;
    for (int row = 1; row <= screen.geometry.rows; ++row) {
        std::string line = cp437ToUtf8(screen.rowText(row));
        // On a blank row find_last_not_of returns npos, and adding 1 wraps to 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace kukka
