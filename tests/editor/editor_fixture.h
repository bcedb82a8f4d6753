#pragma once

// Helpers for the editor tests: editors filled from code, the resizable block policies as
// the file and configuration editors use them, a recording dialog hook and a check of every
// buffer invariant.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dos/allocation.h"
#include "editor/editor.h"
#include "editor/editor_dialog.h"

namespace edtest {

// Records every dialog an editor asks for.
inline std::vector<int>& DialogLog() {
    static std::vector<int> log;
    return log;
}
inline uint16_t RecordingDialog(const editor::TEditorPrompt& prompt) {
    DialogLog().push_back(editor::PromptCode(prompt));
    return tv::cmCancel;
}

// Installs the recording hook for one test and restores the program-wide editor state after.
class ScopedEditorGlobals {
public:
    ScopedEditorGlobals() {
        DialogLog().clear();
        editor::EditorDialog = RecordingDialog;
        editor::Clipboard = nullptr;
    }
    ~ScopedEditorGlobals() {
        editor::EditorDialog = editor::DefEditorDialog;
        editor::Clipboard = nullptr;
    }
    ScopedEditorGlobals(const ScopedEditorGlobals&) = delete;
    ScopedEditorGlobals& operator=(const ScopedEditorGlobals&) = delete;
};

// An editor whose block grows and shrinks in steps, as file (4096) and configuration (512)
// editors do.
class ResizableEditor : public editor::TEditor {
public:
    ResizableEditor(uint16_t step, const tv::TRect& bounds = tv::TRect(0, 0, 80, 20))
        : TEditor(bounds, nullptr, nullptr, nullptr, 0, DeferInit{}), Step(step) {
        FinishInit();
    }
    void InitBuffer() override { InitResizableBuffer(Step); }
    bool SetBufSize(uint32_t newSize) override {
        return ResizeBuffer(Step == 4096 ? editor::FileEditorBlockSize(newSize)
                                         : editor::ConfigEditorBlockSize(newSize));
    }
    uint16_t Step;
};

// Puts text into the editor the way every loader does: at the end of the block, then SetBufLen.
inline bool Load(editor::TEditor& e, std::string_view text) {
    if (!e.SetBufSize(text.size()) || e.BufSize < text.size()) return false;
    std::memcpy(e.Buffer + e.BufSize - text.size(), text.data(), text.size());
    e.SetBufLen(static_cast<uint16_t>(text.size()));
    return true;
}

inline std::unique_ptr<editor::TEditor> MakeEditor(std::string_view text, uint16_t bufSize = 1024,
                                                   const tv::TRect& bounds = tv::TRect(0, 0, 80, 20)) {
    auto e = std::make_unique<editor::TEditor>(bounds, nullptr, nullptr, nullptr, bufSize);
    Load(*e, text);
    return e;
}

inline bool Type(editor::TEditor& e, std::string_view text) {
    return e.InsertText(text.data(), static_cast<uint32_t>(text.size()), false);
}

// Every invariant of the buffer, with the text checked against the model where given.
inline ::testing::AssertionResult Invariants(const editor::TEditor& e) {
    auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
    if (e.Buffer == nullptr) return fail("no block");
    if (e.GapLen != e.BufSize - e.BufLen) return fail("GapLen != BufSize - BufLen");
    if (e.BufLen > editor::MaxBufLength) return fail("text beyond 65520 bytes");
    if (e.SelStart > e.SelEnd || e.SelEnd > e.BufLen) return fail("selection out of order");
    if (e.CurPtr > e.BufLen) return fail("cursor beyond the text");
    // After a failed insertion the selection is empty and may lie away from the cursor.
    if (e.CurPtr != e.SelStart && e.CurPtr != e.SelEnd && e.SelStart != e.SelEnd)
        return fail("cursor is not at an end of the selection");
    if (e.DelCount > e.GapLen) return fail("undo bytes larger than the gap");
    if (e.InsCount > e.CurPtr) return fail("inserted run longer than the text before the cursor");
    if (uint32_t{e.BufLen} + e.DelCount > e.BufSize) return fail("text and undo bytes exceed the block");
    const std::string text = e.Text();
    const auto crs = std::count(text.begin(), text.end(), '\r');
    if (e.Limit.Y != crs + 1)
        return fail("Limit.Y " + std::to_string(e.Limit.Y) + " != lines " + std::to_string(crs + 1));
    const auto crsBefore = std::count(text.begin(), text.begin() + e.CurPtr, '\r');
    if (e.CurPos.Y != crsBefore)
        return fail("CurPos.Y " + std::to_string(e.CurPos.Y) + " != " + std::to_string(crsBefore));
    if (e.CurPos.X != e.CharPos(e.LineStart(e.CurPtr), e.CurPtr)) return fail("CurPos.X does not describe CurPtr");
    if (e.Limit.X != editor::MaxLineLength) return fail("Limit.X");
    if (e.Delta.Y < 0 || e.Delta.X < 0) return fail("negative Delta");
    return ::testing::AssertionSuccess();
}

// The text with "[" and "]" marking the selection and "|" the cursor when nothing is selected.
inline std::string Marked(const editor::TEditor& e) {
    std::string text = e.Text();
    if (e.SelStart == e.SelEnd) return text.insert(e.CurPtr, "|");
    text.insert(e.SelEnd, "]");
    text.insert(e.SelStart, "[");
    return text;
}

}  // namespace edtest
