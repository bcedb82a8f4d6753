#pragma once

// Printing editor texts as plain text with a short header: one editor on its own (the
// File menu's Print), or every configuration's two texts under one list header. The
// header rows, the line wrapping and the reading of the text live here; finding the
// configuration of a window is the commands' (print_commands.h).
//
// A printout of one editor:
//   TITLE: <title>          for a configuration window (its title begins with a quote),
//   FILENAME: <title>       for any other window ("Untitled", "Clipboard", a path);
//   PRINTED AT: <time>      and an empty row, standalone only;
//   COMMENT: <comment>      configuration windows only, line breaks turned into spaces;
//   LAST CHANGES: <stamp>
//   an empty row, the text's lines, and a form feed row when standalone.
// A comment or stamp equal to NoPrintValue is left out.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "print/print_job.h"

namespace tv {
class TGroup;
}

namespace editor {
class TEditor;
}

namespace print {

// Stands for a missing comment or last-change stamp.
inline constexpr std::string_view NoPrintValue = "#1#2#3";

// The widest printed row, the indentation of a row that continues a longer line, and the
// longest logical line of text collected before it is printed.
constexpr std::size_t PrintRowWidth = 78;
constexpr std::size_t PrintIndent = 2;
constexpr std::size_t PrintLineLength = 255;

// One logical line: as one row when it fits in PrintRowWidth, else its first 78
// characters and the rest in rows of two spaces and 76 characters.
void PrintLine(TPrintJob& job, std::string_view s);

// Prints the editor's text under its header; the owner window gives the title.
// standalone adds the PRINTED AT rows and the final form feed.
void PrintEditor(TPrintJob& job, bool standalone, std::string_view comment, std::string_view lastChanges,
                 editor::TEditor& editor);

// The editor a window prints: its front-most editor subview; null when it has none.
editor::TEditor* WindowEditor(tv::TGroup& window);

// What the list printout needs of one configuration. A missing editor prints nothing.
struct TPrintedConfig {
    std::string Comment{NoPrintValue};
    std::string LastChanges{NoPrintValue};
    editor::TEditor* Autoexec = nullptr;
    editor::TEditor* Config = nullptr;
};

// The whole list: "FILENAME: " and the list file's name, "PRINTED AT: " and the job's
// print time, an empty row; then each configuration's AUTOEXEC and CONFIG printouts in
// list order (not standalone); then one form feed row.
void PrintConfigList(TPrintJob& job, std::string_view listFileName, std::span<const TPrintedConfig> configs);

}  // namespace print
