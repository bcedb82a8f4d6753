#pragma once

// The hand-over from the comparison to the compare window. The window work implements
// TCompareWindowMaker; CompareTexts asks it for a window once the blocks are found, merges
// into it and then lets it show itself:
//
//   auto target = maker.OpenCompareWindow(name1, name2, runBufSize);  // hidden, locked
//   if (!target) stop;                         // the framework has reported the lack of memory
//   if (!target->RunBuffer()) { report; target->Discard(); stop; }
//   target->InsertText(...);                  // the merged text, at once
//   (run table written into RunBuffer())
//   target->Present();                          // cursor at start, unmodified, shown, in front
//
// The handle is destroyed afterwards; the window itself belongs to the desktop.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace compare {

class TCompareTarget {
public:
    virtual ~TCompareTarget() = default;
    // The window's run buffer of the size asked for, or null when it could not be had.
    virtual uint8_t* RunBuffer() = 0;
    // Appends the merged text at the editor's end.
    virtual void InsertText(const uint8_t* text, std::size_t length) = 0;
    // Cursor and selection at the start, modified flag off, indicator refreshed; drawing
    // resumed and the window shown as the front window of the desktop.
    virtual void Present() = 0;
    // Closes and releases the window.
    virtual void Discard() = 0;
};

class TCompareWindowMaker {
public:
    virtual ~TCompareWindowMaker() = default;
    // A new compare window on the desktop, hidden and with drawing suspended, whose editor
    // owns a run buffer of runBufSize bytes; null when none could be made.
    virtual std::unique_ptr<TCompareTarget> OpenCompareWindow(std::string_view name1, std::string_view name2,
                                                              uint16_t runBufSize) = 0;
};

}  // namespace compare
