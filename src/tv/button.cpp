/*
 * Draws a push button with a shadow and turns a click, a hot key, Space or the default broadcast
 * into its command. HandleEvent sorts the events: HandleMouse follows a held mouse button, the
 * other ways go through PressWithFlash, and both end in Press. AmDefault marks the button that
 * answers cmDefault; a button gaining focus takes that role from the bfDefault one by a broadcast
 * through the owner, and returns it on losing focus. Whether the button is disabled follows the
 * command set, not the caller.
 */
#include "tv/button.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/hot_key.h"
#include "tv/program.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds), Title(title), Command(command), Flags(flags), AmDefault((flags & bfDefault) != 0) {
    // The two process options let the button see keys while another view has the focus, which its
    // hot key depends on.
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
    if (!CommandEnabled(command)) State |= sfDisabled;
}

TButton::TButton(TStream& s) : TView(s) {
    // The fields come in the order Store writes them; change both together.
    Title = s.ReadStr();
    Command = s.ReadWord();
    Flags = s.ReadByte();
    AmDefault = s.ReadByte() != 0;
    // The loaded state tells how things stood when the button was stored, so it is set again from
    // the commands enabled now.
    if (CommandEnabled(Command)) {
        State &= static_cast<uint16_t>(~sfDisabled);
    } else {
        State |= sfDisabled;
    }
}

uint16_t TButton::StreamType() const { return otButton; }

void TButton::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(Title);
    s.WriteWord(Command);
    s.WriteByte(Flags);
    s.WriteByte(AmDefault ? 1 : 0);
}

std::unique_ptr<TStreamable> TButton::Build(TStream& s) { return std::make_unique<TButton>(s); }

const TPalette& TButton::GetPalette() const {
    static const TPalette palette{10, 11, 12, 13, 14, 14, 14, 15};
    return palette;
}

void TButton::Draw() { DrawState(false); }

void TButton::DrawState(bool down) {
    // The low byte colours the face and plain text, the high byte the marked letter: 0x0501 takes
    // palette entries 1 and 5. Below, disabled goes before selected, and selected before default.
    uint16_t colors = GetColor(0x0501);
    if (State & sfDisabled) {
        colors = GetColor(0x0404);
    } else if (State & sfActive) {
        if (State & sfSelected) {
            colors = GetColor(0x0703);
        } else if (AmDefault) {
            colors = GetColor(0x0602);
        }
    }
    const uint8_t face = static_cast<uint8_t>(colors & 0xFF);
    const uint8_t shadow = static_cast<uint8_t>(GetColor(8));
    const int s = Size.X - 1;
    // Counts the face without the shadow row: a height of 2 gives row 0, a height of 4 row 1.
    const int titleRow = Size.Y / 2 - 1;
    uint8_t bottom = ' ';
    TDrawBuffer b;
    for (int y = 0; y <= Size.Y - 2; ++y) {
        b.MoveChar(0, ' ', face, Size.X);
        b.PutAttribute(0, shadow);
        int indent = 1;
        if (down) {
            // Pressed, the face moves one cell right: two shadow cells on the left, none on the
            // right.
            b.PutAttribute(1, shadow);
            indent = 2;
        } else {
            b.PutAttribute(s, shadow);
            if (!ShowMarkers) {
                b.PutChar(s, y == 0 ? ButtonShadowCorner : ButtonShadowSide);
                bottom = ButtonShadowBottom;
            }
        }
        if (y == titleRow && !Title.empty()) {
            int l = 1;
            // Centred: width 10 makes s 9, so the two visible letters of "O~K~" give l = (9 - 2 -
            // 1) / 2 = 3 and start in column 4. The lower limit of 1 keeps a long title from
            // starting left of the face.
            if (!(Flags & bfLeftJust)) l = std::max(1, (s - CStrLen(Title) - 1) / 2);
            b.MoveCStr(indent + l, Title, colors);
            if (ShowMarkers && !down) {
                const bool selected = (State & sfSelected) != 0;
                b.PutChar(0, selected ? MarkerFocusedLeft : AmDefault ? MarkerDefaultLeft : ' ');
                b.PutChar(s, selected ? MarkerFocusedRight : AmDefault ? MarkerDefaultRight : ' ');
            }
        }
        if (ShowMarkers && !down) {
            b.PutChar(1, '[');
            b.PutChar(s - 1, ']');
        }
        WriteLine(0, y, Size.X, 1, b);
    }
    b.MoveChar(0, ' ', shadow, 2);
    b.MoveChar(2, bottom, shadow, s - 1);
    WriteLine(0, Size.Y - 1, Size.X, 1, b);
}

void TButton::HandleEvent(TEvent& event) {
    // The face is the part that takes clicks: not the left cell, the shadow or the bottom row.
    TRect clickRect = GetExtent();
    ++clickRect.A.X;
    --clickRect.B.X;
    --clickRect.B.Y;
    // Cleared before the base class sees it, so that a press on the shadow does nothing.
    if (event.What == evMouseDown && !clickRect.Contains(MakeLocal(event.Mouse.Where))) ClearEvent(event);
    TView::HandleEvent(event);

    switch (event.What) {
    case evMouseDown: HandleMouse(event); break;
    case evKeyDown: {
        if (State & sfDisabled) break;
        const char hot = HotKey(Title);
        const bool altHot = hot != 0 && event.KeyDown.KeyCode == GetAltCode(hot);
        // A plain letter counts only in the phase after the focused view has had the key;
        // otherwise typing in an input line would press buttons.
        const bool plainHot =
            Owner != nullptr && Owner->Phase == TPhase::PostProcess && MatchesHotKey(hot, event.KeyDown.CharCode());
        const bool space = (State & sfFocused) && event.KeyDown.CharCode() == ' ';
        if (altHot || plainHot || space) {
            ClearEvent(event);
            // The key is used up even if the focus cannot be taken, but the button is not pressed
            // then.
            if ((Flags & bfGrabFocus) && !Focus()) break;
            PressWithFlash();
        }
        break;
    }
    case evBroadcast:
        switch (event.Message.Command) {
        case cmDefault:
            if (AmDefault && !(State & sfDisabled)) {
                ClearEvent(event);
                PressWithFlash();
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            if (Flags & bfDefault) {
                // The bfDefault button steps back while another has the role and gets it again on
                // release.
                AmDefault = event.Message.Command == cmReleaseDefault;
                DrawView();
            }
            break;
        case cmCommandSetChanged: {
            const bool disable = !CommandEnabled(Command);
            if (disable != ((State & sfDisabled) != 0)) {
                SetState(sfDisabled, disable);
                DrawView();
            }
            break;
        }
        default: break;
        }
        break;
    default: break;
    }
}

void TButton::HandleMouse(TEvent& event) {
    if (!(State & sfDisabled)) {
        // While the button is held the face follows the mouse: pressed inside, up outside.
        TRect pressRect = GetExtent();
        // Unlike clickRect this keeps the right column, which the pressed face covers.
        ++pressRect.A.X;
        --pressRect.B.Y;
        bool down = false;
        // The first round judges the press itself; later rounds redraw only when the mouse crosses
        // the edge.
        do {
            const bool inside = pressRect.Contains(MakeLocal(event.Mouse.Where));
            if (inside != down) {
                down = inside;
                DrawState(down);
            }
        } while (MouseEvent(event, evMouseMove));
        // Letting go outside leaves down false, which is how the user backs out of a click.
        if (down) {
            DrawState(false);
            Press();
        }
    }
    ClearEvent(event);
}

void TButton::PressWithFlash() {
    if (Application != nullptr && Exposed()) {
        DrawState(true);
        // Shows the pressed face before the next draw replaces it.
        Application->Present();
        DrawState(false);
    }
    Press();
}

void TButton::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfDisabled)) DrawView();
    if (aState & sfFocused) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
    // This button has the role by default and gets it back through cmReleaseDefault, so it has
    // nothing to grab.
    if (Flags & bfDefault) return;
    message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = enable;
    DrawView();
}

void TButton::Press() {
    // Goes ahead of the command, so that the history is recorded before the command can close the
    // dialog.
    message(Owner, evBroadcast, cmRecordHistory, nullptr);
    if (Flags & bfBroadcast) {
        message(Owner, evBroadcast, Command, this);
    } else {
        PutEvent(TEvent::Command(Command, this));
    }
}

}  // namespace tv
