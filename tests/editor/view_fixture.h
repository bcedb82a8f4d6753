/*
 * Gives tests a working editor and helpers that load text, press keys and read cells back from the
 * screen. Helper coordinates are the editor's own; MakeGlobal converts them to screen positions.
 * The desktop owns the window and the window its views, so the pointers kept here are for access
 * only.
 */
#pragma once

// An editor in a window on the headless screen, with its scroll bars and indicator where
// the edit windows put them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../tv/test_app.h"
#include "editor/editor.h"
#include "editor/indicator.h"
#include "editor_fixture.h"
#include "tv/desk_top.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace edtest {

class EditorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::TView::GetCommands(savedCommands_);
        auto window = std::make_unique<tv::TWindow>(tv::TRect(0, 0, WindowWidth, WindowHeight), "Edit", tv::wnNoNumber);
        window_ = window.get();
        hBar_ = window_->Insert(
            std::make_unique<tv::TScrollBar>(tv::TRect(18, WindowHeight - 1, WindowWidth - 2, WindowHeight)));
        vBar_ = window_->Insert(
            std::make_unique<tv::TScrollBar>(tv::TRect(WindowWidth - 1, 1, WindowWidth, WindowHeight - 1)));
        indicator_ =
            window_->Insert(std::make_unique<editor::TIndicator>(tv::TRect(2, WindowHeight - 1, 16, WindowHeight)));
        ed_ = window_->Insert(MakeView(tv::TRect(1, 1, WindowWidth - 1, WindowHeight - 1)));
        tv::DeskTop->Insert(std::move(window));
        h_.App().Present();
    }
    void TearDown() override { tv::TView::SetCommands(savedCommands_); }

    // Called from SetUp and not the constructor, so a derived fixture's override is used. The bars
    // and indicator must be inserted before it runs, as it passes them on.
    virtual std::unique_ptr<editor::TEditor> MakeView(const tv::TRect& r) {
        return std::make_unique<editor::TEditor>(r, hBar_, vBar_, indicator_, 8192);
    }

    void SetText(std::string_view text) {
        Load(*ed_, text);
        h_.App().Present();
    }
    // An editor row as the screen shows it.
    std::string Row(int y, int x = 0, int width = -1) {
        tv::TPoint p = ed_->MakeGlobal(tv::TPoint(x, y));
        // A negative width means up to the editor's right edge: the editor is 40 columns wide, so
        // Row(0, 5) reads 35 cells.
        return h_.Text(p.X, p.Y, width < 0 ? ed_->Size.X - x : width);
    }
    uint8_t AttrAt(int x, int y) {
        tv::TPoint p = ed_->MakeGlobal(tv::TPoint(x, y));
        return h_.Attr(p.X, p.Y);
    }
    uint8_t CharAt(int x, int y) {
        tv::TPoint p = ed_->MakeGlobal(tv::TPoint(x, y));
        return h_.Char(p.X, p.Y);
    }
    void Press(uint16_t key, uint8_t shift = 0) { h_.Press(key, shift); }
    void Keys(std::initializer_list<uint16_t> keys) {
        // All keys are queued before any is handled, so a sequence that opens a dialog can also
        // feed it.
        for (uint16_t k : keys) h_.Driver().PushKey(k);
        h_.Process();
    }
    tv::TPoint Screen(int x, int y) { return ed_->MakeGlobal(tv::TPoint(x, y)); }

    static constexpr int WindowWidth = 42;
    static constexpr int WindowHeight = 12;

    // Declared before the harness, so it is constructed first and destroyed after it.
    ScopedEditorGlobals globals_;
    tvtest::TestHarness<> h_{80, 25};
    tv::TWindow* window_ = nullptr;
    tv::TScrollBar* hBar_ = nullptr;
    tv::TScrollBar* vBar_ = nullptr;
    editor::TIndicator* indicator_ = nullptr;
    editor::TEditor* ed_ = nullptr;

private:
    tv::TCommandSet savedCommands_;
};

}  // namespace edtest
