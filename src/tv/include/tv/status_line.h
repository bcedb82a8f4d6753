#pragma once

// The status line on the bottom line: the keys that apply to the current help context,
// left to right with the key part highlighted, and after them a one-line hint for that
// context. Definitions are searched in order; the first whose range of help contexts holds
// the current one gives the keys.
//
//   std::make_unique<TStatusLine>(r, std::vector<TStatusDef>{
//       TStatusDef(0, 255, {{"~F1~ Help", kbF1, cmHelp}, {"~Alt-X~ Exit", kbAltX, cmQuit}}),
//       TStatusDef(256, 0xFFFF, {{"~F1~ Help", kbF1, cmHelp}}).Append(StdStatusKeys()),
//   });

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

namespace tv {

// Same entries as the menus: normal, disabled, shortcut, selected, selected disabled,
// selected shortcut.
inline constexpr std::array<uint8_t, 6> cpStatusLine = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07};

struct TStatusItem {
    TStatusItem(std::string_view text, uint16_t keyCode, uint16_t command)
        : Text(text), KeyCode(keyCode), Command(command) {}

    // The label with '~' around the key part; empty for a key that is not shown.
    std::string Text;
    uint16_t KeyCode;
    uint16_t Command;
};

struct TStatusDef {
    TStatusDef(uint16_t min, uint16_t max, std::vector<TStatusItem> items = {})
        : Min(min), Max(max), Items(std::move(items)) {}

    // Adds keys at the end.
    TStatusDef& Append(const std::vector<TStatusItem>& items) {
        Items.insert(Items.end(), items.begin(), items.end());
        return *this;
    }
    bool Holds(uint16_t helpCtx) const { return helpCtx >= Min && helpCtx <= Max; }

    uint16_t Min;
    uint16_t Max;
    std::vector<TStatusItem> Items;
};

// The framework's standard keys, none of them shown: Alt+X quit, F10 menu, Alt+F3 close,
// F5 zoom, Ctrl+F5 resize, F6 next, Shift+F6 previous.
std::vector<TStatusItem> StdStatusKeys();

class TStatusLine : public TView {
public:
    // The line takes the last line of bounds.
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);
    // Stream constructor: the view part, then the number of definitions (word) and for
    // each its Min, Max, number of keys (words) and keys (text, key code, command).
    explicit TStatusLine(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    const TPalette& GetPalette() const override;
    // A key of the keys in force becomes its command (in place) when the command is
    // enabled; a click on a key puts its command. cmUpdateStatusLine calls Update.
    void HandleEvent(TEvent& event) override;
    // The hint for a help context; none by default.
    virtual std::string Hint(uint16_t helpCtx);
    // Takes the program's current help context; redraws when it or its hint changed.
    void Update();

    // The keys in force (nullptr: no definition holds the current context).
    const std::vector<TStatusItem>* Items() const;
    // The help context the line shows.
    uint16_t ShownHelpCtx() const { return helpCtx_; }

    std::vector<TStatusDef> Defs;

    // Between the keys and the hint.
    static constexpr std::string_view HintSeparator = "\xB3 ";

private:
    void FindItems();
    void DrawSelect(const TStatusItem* selected);
    const TStatusItem* ItemAt(int x) const;
    void TrackClick(TEvent& event);

    int defIndex_ = -1;  // in Defs; -1 when none holds the context
    uint16_t helpCtx_ = hcNoContext;
    std::string hint_;
};

}  // namespace tv
