// Random edits on an editor's gap buffer: every primitive, keys through the key tables,
// refused allocations and both block policies. After each step every invariant must hold
// and the text must match a plain model of the edits.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "dos/allocation.h"
#include "editor/editor.h"
#include "editor/editor_dialog.h"

namespace {

// Editor whose Step picks the block policy: 0 keeps TEditor's own buffer handling, 4096 sizes
// blocks with FileEditorBlockSize, any other value with ConfigEditorBlockSize.
class FuzzEditor : public editor::TEditor {
public:
    FuzzEditor(uint16_t fixedSize, uint16_t step)
        : TEditor(tv::TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, fixedSize, DeferInit{}), Step(step) {
        // Runs in this constructor's body because virtual calls made while the base is being
        // constructed would miss the overrides below, and Step would not be set yet.
        FinishInit();
    }
    void InitBuffer() override {
        if (Step == 0) {
            TEditor::InitBuffer();
        } else {
            InitResizableBuffer(Step);
        }
    }
    bool SetBufSize(uint32_t newSize) override {
        if (Step == 0) return TEditor::SetBufSize(newSize);
        return ResizeBuffer(Step == 4096 ? editor::FileEditorBlockSize(newSize)
                                         : editor::ConfigEditorBlockSize(newSize));
    }
    uint16_t Step;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Aborts on the first broken rule. A null model skips only the text comparison, for an editor
// whose contents are not tracked.
void Check(const FuzzEditor& e, const std::string* model) {
    if (e.GapLen != e.BufSize - e.BufLen) Fail("GapLen");
    if (e.SelStart > e.SelEnd || e.SelEnd > e.BufLen || e.CurPtr > e.BufLen) Fail("positions");
    // A non-empty selection must have the cursor at one of its ends; an empty one may lie
    // elsewhere.
    if (e.SelStart != e.SelEnd && e.CurPtr != e.SelStart && e.CurPtr != e.SelEnd) Fail("cursor off the selection");
    if (e.DelCount > e.GapLen || e.InsCount > e.CurPtr) Fail("undo counts");
    // Deleted bytes still held for undo count towards the length limit together with the text.
    if (uint32_t{e.BufLen} + e.DelCount > editor::MaxBufLength) Fail("limit");
    const std::string text = e.Text();
    if (model != nullptr && text != *model) Fail("text differs from the model");
    // Only '\r' ends a line, so "a\rb" gives Limit.Y 2, and with the cursor before 'b' CurPos.Y is
    // 1.
    if (e.Limit.Y != std::count(text.begin(), text.end(), '\r') + 1) Fail("Limit.Y");
    if (e.CurPos.Y != std::count(text.begin(), text.begin() + e.CurPtr, '\r')) Fail("CurPos.Y");
    if (e.CurPos.X != e.CharPos(e.LineStart(e.CurPtr), e.CurPtr)) Fail("CurPos.X");
}

// Indexed by an input byte modulo the table's length, so adding or reordering keys changes what
// saved inputs replay.
constexpr uint16_t Keys[] = {tv::kbLeft,     tv::kbRight,   tv::kbUp,    tv::kbDown,     tv::kbHome,
                             tv::kbEnd,      tv::kbPgUp,    tv::kbPgDn,  tv::kbCtrlLeft, tv::kbCtrlRight,
                             tv::kbBack,     tv::kbDel,     tv::kbEnter, tv::kbCtrlT,    tv::kbCtrlY,
                             tv::kbCtrlU,    tv::kbIns,     tv::kbCtrlK, tv::kbCtrlQ,    0x3062,
                             0x2368,         0x1579,        0x2D78,      tv::kbShiftIns, tv::kbCtrlIns,
                             tv::kbShiftDel, tv::kbCtrlDel, tv::kbTab,   tv::kbCtrlPgUp, tv::kbCtrlPgDn};

// Answers each prompt with cancel at once, so no step waits for a user.
uint16_t DialogSink(const editor::TEditorPrompt&) { return tv::cmCancel; }

}  // namespace

// Two bytes set up the editor, then each step takes an operation byte and its arguments. The
// operation is the byte modulo 12 and its top bit is a flag for some: 0x84 is 132, so operation 0
// with the flag set.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    editor::EditorDialog = DialogSink;
    const uint16_t steps[] = {0, 512, 4096};
    // The size runs from 64 to 64 + 255 * 4 = 1084.
    FuzzEditor e(static_cast<uint16_t>(64 + data[0] * 4), steps[data[1] % 3]);
    FuzzEditor clip(512, 0);
    clip.CanUndo = false;
    editor::Clipboard = &clip;
    std::string model;
    size_t i = 2;
    // Gives zeros once the input is used up, so a step cut short still completes.
    auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
    // Where an insertion goes: over the selection, or at the cursor when nothing is selected
    // (after a refused insertion the empty selection may lie away from the cursor).
    auto target = [&]() -> std::pair<uint16_t, uint16_t> {
        if (e.SelStart == e.SelEnd) return {e.CurPtr, e.CurPtr};
        return {e.SelStart, e.SelEnd};
    };
    // The modulus is BufLen + 1 so that the end of the text can be chosen too, and an empty text
    // gives 0.
    auto position = [&]() -> uint16_t {
        const uint16_t raw = static_cast<uint16_t>(next() | (next() << 8));
        return static_cast<uint16_t>(raw % (e.BufLen + 1));
    };
    while (i < size) {
        const uint8_t op = next();
        // Stays true where the model can predict the text, including steps that must leave it
        // alone.
        bool modelKnown = true;
        switch (op % 12) {
        case 0: {  // type a run of bytes over the selection
            const uint8_t n = next() % 16;
            std::string bytes;
            for (uint8_t k = 0; k < n && i < size; ++k) bytes.push_back(static_cast<char>(next()));
            // Taken before the insertion, which may move the selection. A refused insertion leaves
            // the model as it was, so Check also proves that refusal changed nothing.
            const auto [start, end] = target();
            if (e.InsertText(bytes.data(), static_cast<uint32_t>(bytes.size()), (op & 0x80) != 0))
                model = model.substr(0, start) + bytes + model.substr(end);
            break;
        }
        case 1: {  // a large block, near the limits
            // At most 255 * 64 + 255 = 16575 copies of the operation byte; operation byte 13 is
            // '\r', making every byte a new line.
            const uint32_t n = (next() << 6) + next();
            std::string bytes(n, static_cast<char>(op));
            const auto [start, end] = target();
            if (e.InsertText(bytes.data(), n, false)) model = model.substr(0, start) + bytes + model.substr(end);
            break;
        }
        case 2: {
            const auto [start, end] = target();
            e.DeleteSelect();
            if (start != end) model.erase(start, end - start);
            break;
        }
        case 3: {
            const uint16_t a = position();
            const uint16_t b = position();
            e.DeleteRange(std::min(a, b), std::max(a, b), (op & 0x80) != 0);
            modelKnown = false;
            break;
        }
        // The model is kept, so moving the cursor must not alter the text.
        case 4: e.SetCurPtr(position(), static_cast<uint8_t>(next() & 3)); break;
        case 5: {
            const uint16_t a = position();
            const uint16_t b = position();
            e.SetSelect(std::min(a, b), std::max(a, b), (op & 0x80) != 0);
            break;
        }
        case 6:
            e.AutoIndent = (op & 0x80) != 0;
            e.NewLine();
            modelKnown = false;
            break;
        case 7:
            e.Undo();
            modelKnown = false;
            break;
        case 8: e.CanUndo = !e.CanUndo; break;
        case 9:  // the next allocation fails
            dos::FailNextAllocations(1, next() % 2);
            break;
        case 10: {
            tv::TEvent event = tv::TEvent::Key(Keys[next() % std::size(Keys)], (op & 0x80) ? tv::kbLeftShift : 0);
            e.HandleEvent(event);
            modelKnown = false;
            break;
        }
        default: {
            tv::TEvent event = tv::TEvent::Key(static_cast<uint16_t>(0x1000 | next()));
            e.HandleEvent(event);
            modelKnown = false;
            break;
        }
        }
        // Adopts the editor's text after steps that are not modelled; for these only the other
        // invariants are tested.
        if (!modelKnown) model = e.Text();
        Check(e, &model);
        // Key steps can reach the clipboard editor through the global pointer, so it is checked
        // after each step as well.
        Check(clip, nullptr);
    }
    // These settings are global and outlive the run: a pending failure would leak into the next
    // input, and Clipboard would point at the destroyed local editor.
    dos::ResetAllocationFailures();
    editor::Clipboard = nullptr;
    editor::EditorDialog = editor::DefEditorDialog;
    return 0;
}
