/*
 * Compiles help source text into topics with contexts, paragraphs and cross-references. Run reads
 * the source line by line: a '.topic' line opens a draft, and text lines are decoded to code page
 * 437, parsed and added to the latest draft. BuildTopic starts only after the last line is read,
 * so a reference may name a topic defined further down. Errors are collected with their line
 * numbers and do not stop the work, but a single one is enough to leave the result without topics.
 */
#include "tv/help_compiler.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "term/cp437.h"

namespace tv {

namespace {

// A tab after 5 characters adds 3 blanks, and a tab after 8 adds 8, as it always adds at least
// one.
constexpr int TabWidth = 8;
constexpr std::size_t MaxCount = std::numeric_limits<uint16_t>::max();

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A name may not start with a digit, which is how Resolve tells names from numbers.
bool IsName(std::string_view s) {
    if (s.empty() || IsDigit(s.front())) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; });
}

// Reads a decimal number, or a hexadecimal one after 0x: "0x1F" gives 1 * 16 + 15 = 31. Signs,
// blanks and other characters give no value.
std::optional<uint16_t> ParseNumber(std::string_view s) {
    int base = 10;
    // "0x" alone is too short for this branch and fails later at the 'x'.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    unsigned long value = 0;
    for (char c : s) {
        int digit;
        if (IsDigit(c))
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
        // Tested after every digit, so a long row of digits is refused before value can overflow;
        // 65535 passes and 65536 does not.
        if (value > std::numeric_limits<uint16_t>::max()) return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// The code point that starts at i, moving i past it; none for a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    char32_t code = lead;
    // The smallest code that needs this many bytes; anything below it was written longer than
    // necessary.
    char32_t least = 0;
    if (lead < 0x80) {
        ++i;
        return code;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        // The lead byte gives the top bits and each following byte six more: C3 A9 gives 3, then 3
        // * 64 + 0x29 = 0xE9.
        code = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        // A continuation byte such as 0x80 cannot start a sequence.
        return std::nullopt;
    }
    // The last byte of the sequence is at i + extra, which must lie inside the text.
    if (i + extra >= s.size()) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    // On failure i stays where it was, so a caller has to give up and not try again.
    i += extra + 1;
    return code;
}

// A cross-reference as the source line gives it, before its target is known.
struct LineRef {
    std::string Target;
    // Offset and Length count characters of SourceLine::Text, after decoding and without the
    // braces, not bytes of the source.
    int Offset = 0;
    int Length = 0;
};

struct SourceLine {
    int Number = 0;
    std::string Text;  // code page 437, braces resolved, tabs expanded, no trailing blanks
    std::vector<LineRef> Refs;
    // Tabs have become blanks by now, so a line indented by a tab counts as preformatted too.
    bool IsPreformatted() const { return Text.empty() || Text.front() == ' '; }
};

struct TopicDraft {
    int Line = 0;
    std::vector<uint16_t> Contexts;
    std::vector<SourceLine> Lines;
};

// Holds the state of one compilation. Run moves the result out at the end, so an object serves for
// a single source.
class Compiler {
public:
    THelpCompileResult Run(std::string_view source);

private:
    void Error(int line, std::string message) { result_.Errors.push_back(THelpSourceError{line, std::move(message)}); }
    std::optional<std::string> Decode(int line, std::string_view raw);
    void ParseTopicLine(int line, std::string_view rest);
    void AddTopicName(int line, TopicDraft& draft, std::string_view item);
    bool ParseText(int line, std::string_view text, SourceLine& out);
    void BuildTopic(const TopicDraft& draft);
    std::optional<uint16_t> Resolve(int line, const std::string& target);

    THelpCompileResult result_;
    std::vector<TopicDraft> drafts_;
    std::map<std::string, std::pair<uint16_t, int>> names_;  // name: number, line
    std::map<uint16_t, int> numbers_;                        // number: line
};

// UTF-8 to code page 437.
std::optional<std::string> Compiler::Decode(int line, std::string_view raw) {
    std::string out;
    std::size_t i = 0;
    // The first bad character rejects the whole line, so a line gives at most one error here.
    // Decoding comes before ParseText, so that one byte is one character in its offsets and tab
    // stops.
    while (i < raw.size()) {
        const std::optional<char32_t> code = NextCodePoint(raw, i);
        if (!code) {
            Error(line, "not valid UTF-8");
            return std::nullopt;
        }
        const std::optional<uint8_t> byte = term::UnicodeToCp437(*code);
        if (!byte) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(*code));
            Error(line, std::string("character ") + name + " has no place in code page 437");
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

void Compiler::ParseTopicLine(int line, std::string_view rest) {
    // The draft is added even if the line turns out bad; the text below it is then still checked
    // and does not end up in the topic before.
    drafts_.push_back(TopicDraft{line, {}, {}});
    TopicDraft& draft = drafts_.back();
    rest = Trim(rest);
    if (rest.empty()) {
        Error(line, "'.topic' needs at least one NAME=NUMBER");
        return;
    }
    // Each part between commas is one definition, so "A=1, B=2" gives the topic two contexts. A
    // comma at the end leaves an empty part, which is reported.
    for (;;) {
        const std::size_t comma = rest.find(',');
        AddTopicName(line, draft, Trim(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
}

// Reports the first thing wrong with a definition and registers nothing in that case. Name and
// number are entered together, so each number in names_ is also in numbers_.
void Compiler::AddTopicName(int line, TopicDraft& draft, std::string_view item) {
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
        Error(line, "expected NAME=NUMBER, found " + Quoted(item));
        return;
    }
    const std::string name(Trim(item.substr(0, equals)));
    const std::string_view numberText = Trim(item.substr(equals + 1));
    const std::optional<uint16_t> number = ParseNumber(numberText);
    if (!IsName(name)) {
        Error(line, "bad topic name " + Quoted(name));
    } else if (!number) {
        Error(line, "bad topic number " + Quoted(numberText) + " (0 to 65535)");
    } else if (auto n = names_.find(name); n != names_.end()) {
        Error(line, "topic name " + Quoted(name) + " is already defined in line " + std::to_string(n->second.second));
    } else if (auto u = numbers_.find(*number); u != numbers_.end()) {
        Error(line,
              "topic number " + std::to_string(*number) + " is already used in line " + std::to_string(u->second));
    } else if (numbers_.size() >= MaxCount) {
        Error(line, "too many help contexts (at most 65535)");
    } else {
        names_.emplace(name, std::make_pair(*number, line));
        numbers_.emplace(*number, line);
        draft.Contexts.push_back(*number);
    }
}

// Copies the text to out while resolving braces, references and tabs. On false an error has been
// recorded and out is incomplete, so the caller drops the line.
bool Compiler::ParseText(int line, std::string_view text, SourceLine& out) {
    out.Number = line;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        // Doubled braces must be tested before single ones, or '{{' would be taken for the start
        // of a reference.
        if ((c == '{' || c == '}') && doubled) {
            out.Text += c;
            i += 2;
        } else if (c == '}') {
            Error(line, "unmatched '}' (write '}}' for a brace)");
            return false;
        } else if (c == '{') {
            const std::size_t close = text.find('}', i + 1);
            const std::size_t open = text.find('{', i + 1);
            if (close == std::string_view::npos) {
                Error(line, "unclosed '{' (write '{{' for a brace)");
                return false;
            }
            // If there is no further '{', open is npos, the largest value, and the test fails as
            // it should.
            if (open < close) {
                Error(line, "'{' inside a cross-reference");
                return false;
            }
            const std::string_view inner = text.substr(i + 1, close - i - 1);
            // The last colon separates text and target, so the text may hold colons itself:
            // "{Note: see:Intro}" shows "Note: see" and leads to Intro. Without a colon the text
            // is the target as well.
            const std::size_t colon = inner.rfind(':');
            const std::string_view shown = colon == std::string_view::npos ? inner : inner.substr(0, colon);
            const std::string_view target = Trim(colon == std::string_view::npos ? inner : inner.substr(colon + 1));
            // A text with something besides blanks also ensures that Length stays above 0 when
            // trailing blanks are cut off below.
            if (Trim(shown).empty()) {
                Error(line, "empty cross-reference");
                return false;
            }
            if (target.empty()) {
                Error(line, "cross-reference without a target");
                return false;
            }
            // The reference is recorded before its text is appended, while the size of out.Text is
            // still the offset where it begins.
            out.Refs.push_back(
                LineRef{std::string(target), static_cast<int>(out.Text.size()), static_cast<int>(shown.size())});
            out.Text += shown;
            i = close + 1;
        } else if (c == '\t') {
            // Tab stops count in the text as shown, after the braces are gone.
            do out.Text += ' ';
            while (out.Text.size() % TabWidth != 0);
            ++i;
        } else {
            out.Text += c;
            ++i;
        }
    }
    while (!out.Text.empty() && out.Text.back() == ' ') out.Text.pop_back();
    // A reference that ended in blanks loses them with the line.
    for (LineRef& r : out.Refs) r.Length = std::min(r.Length, static_cast<int>(out.Text.size()) - r.Offset);
    return true;
}

// Finds the number of a target given as number or name; either must have been defined by a
// '.topic' line. The target must not be empty, which ParseText has checked. Names are matched with
// regard to case.
std::optional<uint16_t> Compiler::Resolve(int line, const std::string& target) {
    if (IsDigit(target.front())) {
        const std::optional<uint16_t> number = ParseNumber(target);
        if (number && numbers_.count(*number) != 0) return number;
    } else if (auto n = names_.find(target); n != names_.end()) {
        return n->second.first;
    }
    Error(line, "unknown cross-reference target " + Quoted(target));
    return std::nullopt;
}

// Joins the lines of a draft into paragraphs and resolves their references. Blank lines at both
// ends are dropped; those in between count as preformatted and form paragraphs of their own, so
// the lines "A", "B", "" and "C" become "A B", an empty paragraph and "C".
void Compiler::BuildTopic(const TopicDraft& draft) {
    std::size_t first = 0;
    std::size_t last = draft.Lines.size();
    while (first < last && draft.Lines[first].Text.empty()) ++first;
    while (last > first && draft.Lines[last - 1].Text.empty()) --last;

    THelpFileTopic topic;
    topic.Contexts = draft.Contexts;
    // Cleared on an error that does not end the loop, so that the remaining paragraphs are still
    // checked.
    bool sound = true;
    std::size_t i = first;
    while (i < last) {
        const bool preformatted = draft.Lines[i].IsPreformatted();
        const int paragraphLine = draft.Lines[i].Number;
        const int paragraph = static_cast<int>(topic.Topic.Paragraphs().size());
        std::string text;
        std::vector<THelpCrossRef> refs;
        for (; i < last && draft.Lines[i].IsPreformatted() == preformatted; ++i) {
            const SourceLine& l = draft.Lines[i];
            // Comparing line numbers and not testing text for being empty keeps the break after a
            // blank first line: two blank lines give "\n".
            if (l.Number != paragraphLine) text += preformatted ? '\n' : ' ';
            for (const LineRef& r : l.Refs) {
                const std::optional<uint16_t> ref = Resolve(l.Number, r.Target);
                if (!ref) sound = false;
                // The offset moves from line to paragraph: after "See" and the joining blank, a
                // reference at 4 in the next line is at 8. The 0 for an unknown target goes no
                // further, as the topic is not sound.
                refs.push_back(
                    THelpCrossRef{ref.value_or(0), paragraph, static_cast<int>(text.size()) + r.Offset, r.Length});
            }
            text += l.Text;
        }
        if (text.size() > MaxCount) {
            Error(paragraphLine, "paragraph too long (more than 65535 characters)");
            sound = false;
        }
        if (static_cast<std::size_t>(paragraph) >= MaxCount ||
            static_cast<std::size_t>(topic.Topic.NumCrossRefs()) + refs.size() > MaxCount) {
            Error(draft.Line, "topic too large (more than 65535 paragraphs or cross-references)");
            return;
        }
        // The second argument is true for running text and false for preformatted lines. The
        // paragraph goes in before its references, which carry its index.
        topic.Topic.AddParagraph(std::move(text), !preformatted);
        for (const THelpCrossRef& r : refs) topic.Topic.AddCrossRef(r);
    }
    // A topic without contexts has had an error reported on its '.topic' line already.
    if (sound && !topic.Contexts.empty()) result_.Topics.push_back(std::move(topic));
}

THelpCompileResult Compiler::Run(std::string_view source) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // A byte order mark would otherwise count as text before the first topic, or hide a directive
    // on the first line.
    if (source.substr(0, bom.size()) == bom) source.remove_prefix(bom.size());
    int number = 0;
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        std::string_view raw = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
        // Counted before any line is skipped, so that comment lines and directives do not shift
        // the numbers in messages.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (!raw.empty() && raw.front() == ';') continue;
        // The dot must be followed by a letter, so a line starting with "..." is ordinary text.
        if (raw.size() > 1 && raw.front() == '.' && IsLetter(raw[1])) {
            std::size_t wordEnd = 1;
            while (wordEnd < raw.size() && raw[wordEnd] != ' ' && raw[wordEnd] != '\t') ++wordEnd;
            const std::string_view word = raw.substr(1, wordEnd - 1);
            if (word == "topic")
                ParseTopicLine(number, raw.substr(wordEnd));
            else
                Error(number, "unknown directive " + Quoted(raw.substr(0, wordEnd)));
            continue;
        }
        const std::optional<std::string> text = Decode(number, raw);
        // A line that fails to decode or parse is left out and reading goes on, so one run reports
        // errors from many lines.
        if (!text) continue;
        if (drafts_.empty()) {
            if (!Trim(*text).empty()) Error(number, "text before the first '.topic' line");
            continue;
        }
        SourceLine line;
        if (ParseText(number, *text, line)) drafts_.back().Lines.push_back(std::move(line));
    }
    for (const TopicDraft& draft : drafts_) BuildTopic(draft);
    // Errors from BuildTopic come after those from reading, whatever their lines. The stable sort
    // brings them into source order and keeps the order of errors within one line.
    std::stable_sort(result_.Errors.begin(), result_.Errors.end(),
                     [](const THelpSourceError& a, const THelpSourceError& b) { return a.Line < b.Line; });
    if (!result_.Ok()) result_.Topics.clear();
    return std::move(result_);
}

}  // namespace

// A fresh Compiler for each call keeps names and numbers of one source from clashing with those of
// another.
THelpCompileResult CompileHelpSource(std::string_view source) { return Compiler().Run(source); }

}  // namespace tv
