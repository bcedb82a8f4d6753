/*
 * Builds the text pairs from a generator that MakePair seeds anew on each call, so a pair does not
 * depend on earlier calls. The helpers below it draw from that one generator in turn, which makes
 * the order of their calls part of the result. AllShapes lists the shapes with their names for
 * loops over all of them.
 */
#pragma once

// Pairs of texts of the shapes that make the comparison work hardest or differently: equal,
// slightly edited, random over alphabets large and small, regular patterns with changes,
// lines. Each pair is fixed by its shape, size and seed.

#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace comparetest {

// A new shape needs an entry here, one in AllShapes and a case in MakePair. The scoped enum lets
// ConfigLines be both a shape and a function.
enum class Shape {
    Identical,
    OnePercentChanged,
    OneByteInserted,
    RandomPrintable,
    RandomWithLineEnds,
    RandomOverFourLetters,
    RandomOverTwoLetters,
    AlternatingChanges,
    LineEndsBetweenChanges,
    RandomBytes,
    ConfigLines,
    RepeatedWithDefects,
};

// The list is built on the first call and lives to the end of the program, so callers may keep the
// reference.
inline const std::vector<std::pair<Shape, const char*>>& AllShapes() {
    static const std::vector<std::pair<Shape, const char*>> shapes = {
        {Shape::Identical, "Identical"},
        {Shape::OnePercentChanged, "OnePercentChanged"},
        {Shape::OneByteInserted, "OneByteInserted"},
        {Shape::RandomPrintable, "RandomPrintable"},
        {Shape::RandomWithLineEnds, "RandomWithLineEnds"},
        {Shape::RandomOverFourLetters, "RandomOverFourLetters"},
        {Shape::RandomOverTwoLetters, "RandomOverTwoLetters"},
        {Shape::AlternatingChanges, "AlternatingChanges"},
        {Shape::LineEndsBetweenChanges, "LineEndsBetweenChanges"},
        {Shape::RandomBytes, "RandomBytes"},
        {Shape::ConfigLines, "ConfigLines"},
        {Shape::RepeatedWithDefects, "RepeatedWithDefects"},
    };
    return shapes;
}

// The alphabet must not be empty unless size is 0, since its length is the divisor.
inline std::string RandomOver(std::mt19937& random, const std::string& alphabet, std::size_t size) {
    std::string text(size, '\0');
    for (char& ch : text) ch = alphabet[random() % alphabet.size()];
    return text;
}

inline std::string Printable() {
    std::string alphabet;
    // From the blank to '~' (126), 95 characters in all; 127 is a control character and stays out.
    for (char ch = ' '; ch < 127; ++ch) alphabet += ch;
    return alphabet;
}

// Printable lines of 20 to 80 characters, each ended by CR LF.
inline std::string RandomLines(std::mt19937& random, std::size_t size) {
    static const std::string printable = Printable();
    std::string text;
    while (text.size() < size) {
        text += RandomOver(random, printable, 20 + random() % 61);
        text += "\r\n";
    }
    // Cuts to the exact size, so the text may end within a line or between CR and LF.
    text.resize(size);
    return text;
}

// Few distinct lines, but each carries its running number, so no two whole lines of a text are
// equal while long parts of them are.
inline std::string ConfigLines(std::mt19937& random, std::size_t size) {
    static const char* const lines[] = {"DEVICE=C:\\DOS\\HIMEM.SYS",
                                        "DEVICEHIGH=C:\\DOS\\EMM386.EXE NOEMS",
                                        "DOS=HIGH,UMB",
                                        "FILES=40",
                                        "BUFFERS=30",
                                        "SET PATH=C:\\DOS;C:\\WINDOWS;C:\\UTIL",
                                        "LH C:\\MOUSE\\MOUSE.COM",
                                        "SET TEMP=C:\\TEMP",
                                        "PROMPT $P$G",
                                        "REM ---- section ----"};
    std::string text;
    for (int line = 0; text.size() < size; ++line) {
        text += lines[random() % 10];
        text += " REM " + std::to_string(line) + "\r\n";
    }
    text.resize(size);
    return text;
}

// The unit must not be empty, or the loop would never reach the size. The last copy is cut where
// the size falls.
inline std::string Repeated(const std::string& unit, std::size_t size) {
    std::string text;
    while (text.size() < size) text += unit;
    text.resize(size);
    return text;
}

// About one byte in a hundred replaced by a digit (at least one).
inline std::string WithEdits(std::mt19937& random, std::string text) {
    if (text.empty()) return text;
    // A text of 250 bytes gets 3 edits. Positions may repeat and a digit may replace the same
    // digit, so the number of bytes that differ can be smaller.
    const std::size_t edits = text.size() / 100 + 1;
    for (std::size_t k = 0; k < edits; ++k) text[random() % text.size()] = static_cast<char>('0' + random() % 10);
    return text;
}

inline std::pair<std::string, std::string> MakePair(Shape shape, std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    static const std::string printable = Printable();
    switch (shape) {
    case Shape::Identical: {
        const std::string text = ConfigLines(random, size);
        return {text, text};
    }
    case Shape::OnePercentChanged: {
        const std::string text = ConfigLines(random, size);
        // WithEdits works on a copy of its own, so the first text stays as it was.
        return {text, WithEdits(random, text)};
    }
    case Shape::OneByteInserted: {
        const std::string text = ConfigLines(random, size);
        std::string second = text;
        // The position may be anywhere from the front to just behind the last byte, hence size +
        // 1.
        second.insert(second.begin() + static_cast<std::ptrdiff_t>(random() % (size + 1)), '#');
        // Brings the second text back to the asked size. For size 0 the '#' stays, and the pair is
        // an empty text and "#".
        if (second.size() > size && size > 0) second.pop_back();
        return {text, second};
    }
    // Braces evaluate their elements from left to right, so the first text always takes the
    // earlier random numbers. As arguments of a plain function call the two could be drawn in
    // either order.
    case Shape::RandomPrintable: return {RandomOver(random, printable, size), RandomOver(random, printable, size)};
    case Shape::RandomWithLineEnds: return {RandomLines(random, size), RandomLines(random, size)};
    case Shape::RandomOverFourLetters: return {RandomOver(random, "ACGT", size), RandomOver(random, "ACGT", size)};
    case Shape::RandomOverTwoLetters: return {RandomOver(random, "ab", size), RandomOver(random, "ab", size)};
    // No two neighbouring bytes match, so common, first-only and second-only bytes take turns and
    // runs stay one byte long.
    case Shape::AlternatingChanges: return {Repeated("aX", size), Repeated("aY", size)};
    // Only the CRs are common, so each line holds a changed byte from either side.
    case Shape::LineEndsBetweenChanges: return {Repeated("a\r", size), Repeated("b\r", size)};
    case Shape::RandomBytes: {
        std::string all;
        // An int counter, because 256 does not fit in a char. The zero byte is included, the value
        // that the reference comparison puts behind its texts.
        for (int ch = 0; ch < 256; ++ch) all += static_cast<char>(ch);
        return {RandomOver(random, all, size), RandomOver(random, all, size)};
    }
    case Shape::ConfigLines: return {ConfigLines(random, size), ConfigLines(random, size)};
    // Nine equal bytes in a row give very many candidate positions and many matches of the same
    // length, which is hard on a search that visits every pair.
    case Shape::RepeatedWithDefects: return {Repeated("aaaaaaaaaX", size), Repeated("aaaaaaaaaY", size)};
    }
    // Reached only with a value outside the enum; gives two empty texts.
    return {};
}

}  // namespace comparetest
