/*
 * Runs the compare command from dialog to comparison. The dialog works on CompareRec, both names
 * are then loaded as texts, and only when both succeed do they go on to CompareTexts. A text block
 * not handed over is released when Run returns.
 */
#include "compare/run_compare.h"

#include <utility>

#include "compare/compare_texts.h"
#include "compare/desktop_reporter.h"
#include "editor/config_edit_window.h"
#include "editor/editor.h"
#include "tv/program.h"

namespace compare {

// The first window in Subviews order with this title wins. The spans point into the editor's own
// buffer, so they hold only while it stays unchanged. With CurPtr 10, GapLen 5 and BufLen 30 they
// cover bytes 0 to 9 and the 20 bytes from offset 15.
std::optional<TEditorText> FindConfigEditorText(std::string_view title) {
    if (tv::DeskTop == nullptr) return std::nullopt;
    for (tv::TView* view : tv::DeskTop->Subviews()) {
        if (view == tv::DeskTop->Background) continue;
        const auto* window = dynamic_cast<const editor::TConfigEditWindow*>(view);
        if (window == nullptr || window->Title != title || window->Editor == nullptr) continue;
        const editor::TEditor& text = *window->Editor;
        // An editor without a buffer still counts as found, with an empty text; nullopt means no
        // match.
        if (text.Buffer == nullptr) return TEditorText{};
        // The gap buffer as it stands: what is before the cursor, then what follows the gap.
        return TEditorText{
            {text.Buffer, text.CurPtr},
            {text.Buffer + text.CurPtr + text.GapLen, static_cast<std::size_t>(text.BufLen - text.CurPtr)}};
    }
    return std::nullopt;
}

TCompareCommand::TCompareCommand(dos::Machine& machine, TCompareWindowMaker& windows)
    : TCompareCommand(machine, IsConfigEditWindow, FindConfigEditorText, windows) {}

TCompareCommand::TCompareCommand(dos::Machine& machine, TIsConfigWindow isConfigWindow, TFindEditorText findEditorText,
                                 TCompareWindowMaker& windows)
    : machine_(machine),
      isConfigWindow_(std::move(isConfigWindow)),
      findEditorText_(std::move(findEditorText)),
      windows_(windows) {}

void TCompareCommand::Run() {
    TDesktopReporter reporter;
    Run(reporter);
}

void TCompareCommand::Run(TCompareReporter& reporter) {
    if (tv::Application == nullptr) return;
    auto dialog = std::make_unique<TCompareDialog>(machine_, isConfigWindow_);
    if (tv::Application->ExecuteDialog(std::move(dialog), &CompareRec) == tv::cmCancel) return;

    // Both are always loaded, so each failure shows its own message.
    TLoadedText first = LoadCompareText(CompareRec.First, machine_, findEditorText_, reporter);
    TLoadedText second = LoadCompareText(CompareRec.Second, machine_, findEditorText_, reporter);
    if (first.Outcome == LoadOutcome::Text && second.Outcome == LoadOutcome::Text) {
        CompareTexts(first.Text, second.Text, first.Length, second.Length, CompareRec.First, CompareRec.Second,
                     windows_, reporter);
        return;
    }
    // OutOfMemory is the outcome that has shown nothing yet, so it is reported here, once even
    // when both texts ran out.
    if (first.Outcome == LoadOutcome::OutOfMemory || second.Outcome == LoadOutcome::OutOfMemory)
        reporter.Error(msgNoMemory, true);
}

}  // namespace compare
