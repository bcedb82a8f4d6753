#pragma once

// A compare window on the headless screen, opened the way the comparison opens it, in an
// application whose palette has the program's entries up to 141.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "../tv/test_app.h"
#include "compare/compare_editor.h"
#include "compare/compare_header.h"
#include "compare/compare_texts.h"
#include "compare/compare_window.h"
#include "compare/desktop_compare_window_maker.h"
#include "editor/editor.h"
#include "editor/editor_dialog.h"
#include "tv/app_palettes.h"
#include "tv/help_window.h"

namespace comparetest {

// The standard colour entries, the help window's 128 - 135 and the compare window's 136 - 141.
inline const tv::TPalette& ProgramColorPalette() {
    static const tv::TPalette palette = [] {
        std::vector<uint8_t> entries(tv::cpAppColor.begin(), tv::cpAppColor.end());
        entries.insert(entries.end(), tv::HelpColorAttrs.begin(), tv::HelpColorAttrs.end());
        entries.insert(entries.end(), compare::CompareColorAttrs.begin(), compare::CompareColorAttrs.end());
        return tv::TPalette(std::span<const uint8_t>(entries));
    }();
    return palette;
}

class TComparePaletteApp : public tv::TApplication {
public:
    using TApplication::TApplication;
    const tv::TPalette& GetPalette() const override { return ProgramColorPalette(); }
};
using CompareApp = tvtest::TestAppT<TComparePaletteApp>;

// Application palette entry n (1-based).
inline uint8_t AppColor(int n) { return ProgramColorPalette()[n]; }

// The colours of a blue compare window.
inline const uint8_t Normal = AppColor(13);
inline const uint8_t Selected = AppColor(14);
inline const uint8_t First = AppColor(136);
inline const uint8_t Second = AppColor(139);

// Records the editor dialogs and puts the program-wide editor state back afterwards.
class ScopedEditorState {
public:
    ScopedEditorState() {
        Log().clear();
        editor::EditorDialog = Record;
        editor::Clipboard = nullptr;
        tv::TView::GetCommands(commands_);
    }
    ~ScopedEditorState() {
        editor::EditorDialog = editor::DefEditorDialog;
        editor::Clipboard = nullptr;
        editor::EditorFlags = flags_;
        editor::FindStr = findStr_;
        editor::ReplaceStr = replaceStr_;
        tv::TView::SetCommands(commands_);
    }
    ScopedEditorState(const ScopedEditorState&) = delete;
    ScopedEditorState& operator=(const ScopedEditorState&) = delete;

    static std::vector<int>& Log() {
        static std::vector<int> log;
        return log;
    }

private:
    static uint16_t Record(const editor::TEditorPrompt& prompt) {
        Log().push_back(editor::PromptCode(prompt));
        return tv::cmCancel;
    }
    tv::TCommandSet commands_;
    uint16_t flags_ = editor::EditorFlags;
    std::string findStr_ = editor::FindStr;
    std::string replaceStr_ = editor::ReplaceStr;
};

class CompareWindowTest : public ::testing::Test {
protected:
    // A window filled as the comparison fills it: the merged text, then the run table.
    compare::TCompareWindow* Show(std::string_view merged, const std::vector<uint8_t>& runs,
                                  std::size_t runBufSize = 0) {
        if (runBufSize == 0) runBufSize = runs.size() + 16;
        std::unique_ptr<compare::TCompareTarget> target =
            maker_.OpenCompareWindow(Name1, Name2, static_cast<uint16_t>(runBufSize));
        if (!target) return nullptr;
        target->InsertText(reinterpret_cast<const uint8_t*>(merged.data()), merged.size());
        if (target->RunBuffer() != nullptr)
            std::memcpy(target->RunBuffer(), runs.data(), std::min(runs.size(), runBufSize));
        target->Present();
        Window = dynamic_cast<compare::TCompareWindow*>(tv::DeskTop->Current);
        Editor = Window != nullptr ? Window->Editor : nullptr;
        h.App().Present();
        return Window;
    }
    // Two texts through the real comparison.
    compare::TCompareWindow* Compare(std::string_view text1, std::string_view text2) {
        const compare::TComparison c = compare::CompareBytes(text1, text2);
        return Show(c.Merged, c.Runs, c.RunBufSize);
    }

    // Screen cells of the editor, in the editor's own coordinates.
    std::string Row(int y, int x = 0, int width = -1) {
        const tv::TPoint p = Editor->MakeGlobal(tv::TPoint(x, y));
        return h.Text(p.X, p.Y, width < 0 ? Editor->Size.X - x : width);
    }
    uint8_t AttrAt(int x, int y) {
        const tv::TPoint p = Editor->MakeGlobal(tv::TPoint(x, y));
        return h.Attr(p.X, p.Y);
    }
    // The attributes of cells x .. x + count - 1 of an editor row.
    std::vector<uint8_t> AttrRow(int y, int x, int count) {
        std::vector<uint8_t> attrs;
        for (int i = 0; i < count; ++i) attrs.push_back(AttrAt(x + i, y));
        return attrs;
    }
    void Keys(std::initializer_list<uint16_t> keys, uint8_t shift = 0) {
        for (uint16_t k : keys) h.Driver().PushKey(k, shift);
        h.Process();
    }

    ScopedEditorState state_;
    tvtest::TestHarness<CompareApp> h{80, 25};
    compare::TDesktopCompareWindowMaker maker_;
    // The names the next window is opened with.
    std::string Name1 = "A.TXT";
    std::string Name2 = "B.TXT";
    compare::TCompareWindow* Window = nullptr;
    compare::TCompareEditor* Editor = nullptr;
};

}  // namespace comparetest
