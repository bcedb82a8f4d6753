#pragma once

// Small views for the framework's own tests: they draw a known pattern and record what
// reaches them.

#include <string>
#include <vector>

#include "tv/group.h"

namespace tvtest {

// Fills itself with one character in colour index 1 and records the events it gets.
class MarkView : public tv::TView {
public:
    MarkView(const tv::TRect& bounds, uint8_t mark, uint16_t options = 0) : TView(bounds), Mark(mark) {
        Options |= options;
        EventMask = 0xFFFF;
    }
    void Draw() override {
        ++Draws;
        WriteChar(0, 0, Mark, 1, Size.X);
        for (int y = 1; y < Size.Y; ++y) WriteChar(0, y, Mark, 1, Size.X);
    }
    void HandleEvent(tv::TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == tv::evNothing) return;
        Seen.push_back(event.What == tv::evKeyDown ? event.KeyDown.KeyCode : event.Message.Command);
        SeenKinds.push_back(event.What);
        if (Consumes != 0 && (event.What & tv::evMessage) && event.Message.Command == Consumes) ClearEvent(event);
        if (ConsumesKey != 0 && event.What == tv::evKeyDown && event.KeyDown.KeyCode == ConsumesKey) ClearEvent(event);
        if (ConsumesMouse && (event.What & tv::evMouse)) ClearEvent(event);
        bool logged = LogBroadcasts || (SeenKinds.back() & (tv::evKeyboard | tv::evMouse | tv::evCommand));
        if (Log != nullptr && logged) Log->push_back(Name);
    }
    const tv::TPalette& GetPalette() const override { return Palette; }

    uint8_t Mark;
    tv::TPalette Palette;
    int Draws = 0;
    uint16_t Consumes = 0;
    uint16_t ConsumesKey = 0;
    bool ConsumesMouse = false;
    bool LogBroadcasts = false;
    std::vector<uint16_t> Seen;
    std::vector<uint16_t> SeenKinds;
    std::vector<std::string>* Log = nullptr;
    std::string Name;
};

// A group with a palette of its own.
class PaletteGroup : public tv::TGroup {
public:
    PaletteGroup(const tv::TRect& bounds, tv::TPalette palette) : TGroup(bounds), Palette(std::move(palette)) {}
    const tv::TPalette& GetPalette() const override { return Palette; }
    tv::TPalette Palette;
};

}  // namespace tvtest
