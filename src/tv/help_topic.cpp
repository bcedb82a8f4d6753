/*
 * Keeps the paragraphs and cross-references of one help topic and breaks them into lines for a
 * given width. A line stores only a paragraph number, a start and a length, and a reference
 * becomes one span on each line it touches. Once a width is set, adding a paragraph or reference
 * lays out the whole topic again, and the queries about lines and positions answer from the latest
 * layout.
 */
#include "tv/help_topic.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tv {

void THelpTopic::AddParagraph(std::string text, bool wrap) {
    paragraphs_.push_back(THelpParagraph{std::move(text), wrap});
    if (width_ > 0) LayOut();
}

// The paragraph must have been added already, and the reference must cover at least one character
// within its text. In a text of 10 characters, offset 8 with length 2 is accepted and length 3 is
// refused. A refused reference leaves the topic unchanged.
bool THelpTopic::AddCrossRef(const THelpCrossRef& ref) {
    if (ref.Paragraph < 0 || ref.Paragraph >= static_cast<int>(paragraphs_.size())) return false;
    const auto length = static_cast<long>(paragraphs_[static_cast<std::size_t>(ref.Paragraph)].Text.size());
    if (ref.Offset < 0 || ref.Length < 1 || static_cast<long>(ref.Offset) + ref.Length > length) return false;
    crossRefs_.push_back(ref);
    if (width_ > 0) LayOut();
    return true;
}

void THelpTopic::SetWidth(int width) {
    // LayOutFlowing moves on by width_ when it cuts a long word, so a width of 0 would keep it in
    // its loop for ever.
    width_ = std::max(1, width);
    LayOut();
}

// A line out of range gives an empty string, which lets a viewer ask for rows below the end of the
// text.
std::string THelpTopic::GetLine(int line) const {
    if (line < 0 || line >= NumLines()) return {};
    const THelpLine& l = lines_[static_cast<std::size_t>(line)];
    return paragraphs_[static_cast<std::size_t>(l.Paragraph)].Text.substr(static_cast<std::size_t>(l.Start),
                                                                          static_cast<std::size_t>(l.Length));
}

// Relies on LayOut sorting the spans by line and then by column.
std::vector<THelpSpan> THelpTopic::SpansOnLine(int line) const {
    auto first =
        std::lower_bound(spans_.begin(), spans_.end(), line, [](const THelpSpan& s, int l) { return s.Line < l; });
    std::vector<THelpSpan> result;
    for (auto it = first; it != spans_.end() && it->Line == line; ++it) result.push_back(*it);
    return result;
}

// A reference that wraps has several spans. They are sorted by line, so the first match is where
// it begins.
TPoint THelpTopic::CrossRefPos(int index) const {
    for (const THelpSpan& s : spans_)
        if (s.CrossRef == index) return TPoint(s.Column, s.Line);
    return TPoint(0, 0);
}

// Measures only the part on the reference's first line, the same span that CrossRefPos finds.
int THelpTopic::CrossRefWidth(int index) const {
    for (const THelpSpan& s : spans_)
        if (s.CrossRef == index) return s.Length;
    return 0;
}

int THelpTopic::CrossRefAt(TPoint where) const {
    for (const THelpSpan& s : SpansOnLine(where.Y))
        if (where.X >= s.Column && where.X < s.Column + s.Length) return s.CrossRef;
    return -1;
}

void THelpTopic::LayOut() {
    lines_.clear();
    spans_.clear();
    longest_ = 0;
    // The extra last entry lets the lines of any paragraph p run from firstLine[p] up to
    // firstLine[p + 1]. A paragraph without lines gives an empty range.
    std::vector<int> firstLine(paragraphs_.size() + 1, 0);
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        firstLine[p] = NumLines();
        if (paragraphs_[p].Wrap)
            LayOutFlowing(static_cast<int>(p));
        else
            LayOutPreformatted(static_cast<int>(p));
    }
    firstLine[paragraphs_.size()] = NumLines();

    for (int i = 0; i < NumCrossRefs(); ++i) {
        const THelpCrossRef& ref = crossRefs_[static_cast<std::size_t>(i)];
        const auto p = static_cast<std::size_t>(ref.Paragraph);
        for (int line = firstLine[p]; line < firstLine[p + 1]; ++line) {
            const THelpLine& l = lines_[static_cast<std::size_t>(line)];
            // The span is the overlap of reference and line. A reference at offset 8 with length 6
            // ends before 14: a line covering 0 to 10 gets column 8, length 2, and one starting at
            // 11 gets column 0, length 3. The blank dropped at 10 belongs to no span.
            const int from = std::max(ref.Offset, l.Start);
            const int to = std::min(ref.Offset + ref.Length, l.Start + l.Length);
            if (from < to) spans_.push_back(THelpSpan{i, line, from - l.Start, to - from});
        }
    }
    std::sort(spans_.begin(), spans_.end(), [](const THelpSpan& a, const THelpSpan& b) {
        return a.Line != b.Line ? a.Line < b.Line : a.Column < b.Column;
    });
}

void THelpTopic::AddLine(int paragraph, int start, int length) {
    lines_.push_back(THelpLine{paragraph, start, length});
    longest_ = std::max(longest_, length);
}

// The first and last characters of a reference do not count as inside, because a break there does
// not divide the text between them.
bool THelpTopic::InsideCrossRef(int paragraph, int position) const {
    for (const THelpCrossRef& ref : crossRefs_)
        if (ref.Paragraph == paragraph && position > ref.Offset && position < ref.Offset + ref.Length - 1) return true;
    return false;
}

// Each pass skips leading blanks and then ends the line at a newline found within the width, at
// the end of the text, at a blank or, failing these, in the middle of a word. Text that is empty
// or all blanks gives no line.
void THelpTopic::LayOutFlowing(int paragraph) {
    const std::string& t = paragraphs_[static_cast<std::size_t>(paragraph)].Text;
    const int length = static_cast<int>(t.size());
    const auto at = [&t](int i) { return t[static_cast<std::size_t>(i)]; };
    // The line [from, to) without its trailing blanks; from is never a blank.
    const auto addTrimmed = [&](int from, int to) {
        while (to > from && at(to - 1) == ' ') --to;
        AddLine(paragraph, from, to - from);
    };
    int pos = 0;
    for (;;) {
        while (pos < length && at(pos) == ' ') ++pos;
        if (pos >= length) break;
        const int end = std::min(length, pos + width_);
        int newline = -1;
        for (int i = pos; i < end; ++i)
            if (at(i) == '\n') {
                newline = i;
                break;
            }
        if (newline >= 0) {
            // With a newline right at pos this adds a line of length 0, so empty lines in the text
            // are kept.
            addTrimmed(pos, newline);
            pos = newline + 1;
            continue;
        }
        if (length - pos <= width_) {
            addTrimmed(pos, length);
            break;
        }
        // A blank at pos + width_ still lets the line fill the whole width.
        int breakAt = -1;
        int anyBlank = -1;
        // Searches back from the widest break. With width 10, "help index page" breaks at the
        // blank at 10. If a reference covers "index page", that blank is inside it, so the break
        // moves to 4 and the reference stays whole on the next line.
        for (int i = pos + width_; i > pos; --i) {
            if (at(i) != ' ') continue;
            if (anyBlank < 0) anyBlank = i;
            if (!InsideCrossRef(paragraph, i)) {
                breakAt = i;
                break;
            }
        }
        // When the only blanks lie inside references, the reference is split at the last of them.
        if (breakAt < 0) breakAt = anyBlank;
        if (breakAt < 0) {
            AddLine(paragraph, pos, width_);
            pos += width_;
            continue;
        }
        addTrimmed(pos, breakAt);
        pos = breakAt + 1;
    }
}

// Breaks only at newlines and keeps blanks, so lines may be wider than width_. Empty text gives
// one empty line, and a newline at the end adds another.
void THelpTopic::LayOutPreformatted(int paragraph) {
    const std::string& t = paragraphs_[static_cast<std::size_t>(paragraph)].Text;
    std::size_t start = 0;
    for (;;) {
        const std::size_t newline = t.find('\n', start);
        const std::size_t end = newline == std::string::npos ? t.size() : newline;
        AddLine(paragraph, static_cast<int>(start), static_cast<int>(end - start));
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
}

}  // namespace tv
