#pragma once

// A help topic: paragraphs of text with cross-references to other topics, laid out in lines
// of a given width for the help viewer.
//
// A paragraph either flows (its words are wrapped to the width, breaking at blanks) or is
// pre-formatted (its lines, separated by '\n', are shown as they are and may be wider than
// the view). A cross-reference marks a run of characters of one paragraph and names the
// help context of the topic it leads to.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/geometry.h"

namespace tv {

struct THelpParagraph {
    std::string Text;
    bool Wrap = true;
};

struct THelpCrossRef {
    uint16_t Ref = 0;   // help context of the target topic
    int Paragraph = 0;  // index into the topic's paragraphs
    int Offset = 0;     // first character inside the paragraph's text
    int Length = 0;     // characters, at least 1
};

// One line of the layout: a slice of one paragraph's text.
struct THelpLine {
    int Paragraph = 0;
    int Start = 0;
    int Length = 0;
};

// The part of a cross-reference that falls on one line of the layout.
struct THelpSpan {
    int CrossRef = 0;  // index into CrossRefs()
    int Line = 0;
    int Column = 0;
    int Length = 0;
};

class THelpTopic {
public:
    THelpTopic() = default;

    void AddParagraph(std::string text, bool wrap);
    // Refused (false) unless it lies inside an existing paragraph and is at least one
    // character long.
    bool AddCrossRef(const THelpCrossRef& ref);

    const std::vector<THelpParagraph>& Paragraphs() const { return paragraphs_; }
    const std::vector<THelpCrossRef>& CrossRefs() const { return crossRefs_; }
    int NumCrossRefs() const { return static_cast<int>(crossRefs_.size()); }

    // Lays the text out for a view of this width (at least 1). A flowing paragraph breaks
    // at a blank that is not inside a cross-reference where it can, at any blank where it
    // must, and inside a word only when the word alone is wider than the view.
    void SetWidth(int width);
    int NumLines() const { return static_cast<int>(lines_.size()); }
    // The text of a line of the layout ("" outside it).
    std::string GetLine(int line) const;
    // The widest line of the layout.
    int LongestLine() const { return longest_; }

    // The pieces of the cross-references that fall on a line, left to right.
    std::vector<THelpSpan> SpansOnLine(int line) const;
    // Where a cross-reference begins in the layout (X column, Y line); (0, 0) when the index
    // is out of range.
    TPoint CrossRefPos(int index) const;
    // Length of the first piece of a cross-reference (0 out of range).
    int CrossRefWidth(int index) const;
    // The cross-reference under a point of the layout (X column, Y line), or -1.
    int CrossRefAt(TPoint where) const;

private:
    void LayOut();
    void LayOutFlowing(int paragraph);
    void LayOutPreformatted(int paragraph);
    void AddLine(int paragraph, int start, int length);
    bool InsideCrossRef(int paragraph, int position) const;

    std::vector<THelpParagraph> paragraphs_;
    std::vector<THelpCrossRef> crossRefs_;
    int width_ = 0;
    std::vector<THelpLine> lines_;
    std::vector<THelpSpan> spans_;  // sorted by line, then column
    int longest_ = 0;
};

}  // namespace tv
