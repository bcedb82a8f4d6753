#pragma once

// The history button beside an input line (its Link): a click on it, or Down while the
// input line has the focus, opens the history window below the line with the strings kept
// for HistoryId; the one chosen replaces the line's text. The line's text is recorded in
// the history store when the history opens and on cmRecordHistory (sent by every button
// press, so a dialog that ends with a button keeps what was typed).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tv/history_store.h"
#include "tv/view.h"

namespace tv {

class TInputLine;
class THistoryWindow;

// Palette of a history button: arrow, sides (entries 22 and 23 of a dialog palette).
inline constexpr std::array<uint8_t, 2> cpHistory = {22, 23};
// The button as it is drawn: the two half blocks in the sides colour, the arrow between.
constexpr std::string_view HistoryIcon = "\xDE~\x19~\xDD";

// The history lists of the whole program, shared by every history button (and kept in
// the desktop file by the program).
THistoryStore& HistoryStore();

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);
    // Stream constructor: the view part, the link as a peer reference, then HistoryId
    // (16-bit word).
    explicit THistory(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Makes the window the history opens in (bounds in the owner's coordinates).
    virtual std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds);
    // Adds the text to this history's list in the store.
    virtual void RecordHistory(std::string_view text);

    TInputLine* Link = nullptr;
    uint8_t HistoryId = 0;

private:
    void OpenHistory();
};

// Registers the history button type for streams.
void RegisterHistory();

}  // namespace tv
