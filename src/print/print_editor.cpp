/*
 * Turns editor texts into rows of a print job, which collects them until it is closed. PrintEditor
 * writes the header and then passes the buffer through PrintText, which cuts it into logical
 * lines, and PrintLine, which wraps those to the paper width. PrintConfigList reuses PrintEditor
 * for each text but writes the print time and the form feed itself, once for the whole list.
 */
#include "print/print_editor.h"

#include <string>

#include "editor/editor.h"
#include "tv/window.h"

namespace print {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr std::string_view FormFeedRow = "\f";
constexpr std::size_t ContinuationWidth = PrintRowWidth - PrintIndent;

bool IsConfigTitle(std::string_view title) { return !title.empty() && title.front() == '"'; }

// Each CR LF pair of the comment becomes one space.
std::string CommentRow(std::string_view comment) {
    std::string row = "COMMENT: ";
    for (std::size_t i = 0; i < comment.size(); ++i) {
        // Only a full pair is replaced; a CR or LF standing alone is copied as it is. The size
        // check keeps a CR at the very end from reading past the comment.
        if (comment[i] == CR && i + 1 < comment.size() && comment[i + 1] == LF) {
            row += ' ';
            ++i;
        } else {
            row += comment[i];
        }
    }
    return row;
}

std::string OwnerTitle(const editor::TEditor& editor) {
    // An editor with no owner, or one whose owner is not a window, gets an empty title and so
    // prints as FILENAME.
    auto* window = dynamic_cast<tv::TWindow*>(editor.Owner);
    return window != nullptr ? window->GetTitle(static_cast<int>(PrintLineLength)) : std::string();
}

// The text in logical lines of at most PrintLineLength bytes, straight from the buffer.
void PrintText(TPrintJob& job, const editor::TEditor& editor) {
    std::string line;
    line.reserve(PrintLineLength);
    const uint16_t length = editor.BufLen;
    for (uint32_t p = 0; p < length; ++p) {
        const char c = static_cast<char>(editor.BufChar(static_cast<uint16_t>(p)));
        // Tested before the length limit, so a line of exactly 255 characters followed by CR LF is
        // printed once, with no empty row after it.
        if (c == CR && p + 1 < length && editor.BufChar(static_cast<uint16_t>(p + 1)) == LF) {
            PrintLine(job, line);
            line.clear();
            ++p;
            continue;
        }
        // A longer line is cut here and its remainder counts as a new logical line: of 300
        // characters, the last 45 start a row without indentation.
        if (line.size() == PrintLineLength) {
            PrintLine(job, line);
            line.clear();
        }
        line += c;
    }
    // Runs even when line is empty, so an empty text gives one empty row, and so does the end of a
    // text that closes with CR LF.
    PrintLine(job, line);
}

}  // namespace

void PrintLine(TPrintJob& job, std::string_view s) {
    if (s.size() <= PrintRowWidth) {
        job.WriteRow(s);
        return;
    }
    job.WriteRow(s.substr(0, PrintRowWidth));
    const std::string indent(PrintIndent, ' ');
    // A line of 255 characters becomes four rows, holding 78, 76, 76 and 25 of them. Write adds no
    // line end, so the indent and the piece after it share a row.
    for (std::size_t at = PrintRowWidth; at < s.size(); at += ContinuationWidth) {
        job.Write(indent);
        job.WriteRow(s.substr(at, ContinuationWidth));
    }
}

void PrintEditor(TPrintJob& job, bool standalone, std::string_view comment, std::string_view lastChanges,
                 editor::TEditor& editor) {
    const std::string title = OwnerTitle(editor);
    const bool isConfig = IsConfigTitle(title);
    PrintLine(job, (isConfig ? "TITLE: " : "FILENAME: ") + title);
    if (standalone) {
        PrintLine(job, "PRINTED AT: " + job.PrintedAt());
        job.WriteRow("");
    }
    // An empty comment is not the placeholder, so it still prints a bare COMMENT row.
    if (isConfig && comment != NoPrintValue) PrintLine(job, CommentRow(comment));
    if (lastChanges != NoPrintValue) PrintLine(job, "LAST CHANGES: " + std::string(lastChanges));
    job.WriteRow("");
    PrintText(job, editor);
    if (standalone) job.WriteRow(FormFeedRow);
}

editor::TEditor* WindowEditor(tv::TGroup& window) {
    for (tv::TView* view : window.Subviews()) {
        if (auto* editor = dynamic_cast<editor::TEditor*>(view)) return editor;
    }
    return nullptr;
}

void PrintConfigList(TPrintJob& job, std::string_view listFileName, std::span<const TPrintedConfig> configs) {
    job.WriteRow("FILENAME: " + std::string(listFileName));
    job.WriteRow("PRINTED AT: " + job.PrintedAt());
    job.WriteRow("");
    for (const TPrintedConfig& config : configs) {
        // AUTOEXEC goes before CONFIG, and no form feed separates the texts.
        for (editor::TEditor* text : {config.Autoexec, config.Config}) {
            if (text != nullptr) PrintEditor(job, false, config.Comment, config.LastChanges, *text);
        }
    }
    job.WriteRow(FormFeedRow);
}

}  // namespace print
