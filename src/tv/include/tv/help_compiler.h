#pragma once

// The help compiler: turns a help source text into the topics of a help file (help_file.h).
// tools/helpc wraps it in a command; tests call it directly.
//
// The source (UTF-8; every character must exist in code page 437, which the file holds):
//
//   ; a comment: a line starting with ';'
//   .topic NAME=NUMBER[, NAME2=NUMBER2 ...]
//       starts a topic reached by each help context NUMBER (0 to 65535, decimal or 0x
//       hexadecimal); NAME (letters, digits, '_', not starting with a digit) is what
//       cross-references use. Names are compared exactly.
//   text lines
//       lines that start with a non-blank character flow together into one paragraph,
//       wrapped to the width of the help window;
//       lines that start with a blank, and empty lines, are shown as they are (tables,
//       key lists, the space between paragraphs). Tabs stop every 8 columns.
//   {text:TARGET}  a cross-reference showing "text" that leads to TARGET, a topic name or
//                  number; {NAME} shows the name itself. It must end on its line.
//   {{ and }}      a brace of the text itself.
//
// Empty lines at the start and end of a topic are dropped. Text before the first topic,
// an unknown directive (a line starting with '.' and a letter), a malformed topic line, a
// name or number given twice, a cross-reference to no topic and unbalanced braces are
// errors; every error is reported with its line number and the compilation goes on, so
// one run shows them all.

#include <string>
#include <string_view>
#include <vector>

#include "tv/help_file.h"

namespace tv {

struct THelpSourceError {
    int Line = 0;  // 1-based line of the source
    std::string Message;
};

struct THelpCompileResult {
    std::vector<THelpFileTopic> Topics;    // in source order
    std::vector<THelpSourceError> Errors;  // in line order; empty when it compiled
    bool Ok() const { return Errors.empty(); }
};

THelpCompileResult CompileHelpSource(std::string_view source);

}  // namespace tv
