#pragma once

// The compare command: the "Compare Files" dialog, then the comparison of the two texts it
// names. The application owns one TCompareCommand for the whole run, so the two names of
// the last comparison are offered again next time (they are never saved).

#include <optional>
#include <string_view>

#include "compare/compare_dialog.h"
#include "compare/compare_reporter.h"
#include "compare/compare_target.h"
#include "compare/load_compare_text.h"

namespace dos {
class Machine;
}

namespace compare {

// The current text of the configuration window on the desktop with exactly this title.
std::optional<TEditorText> FindConfigEditorText(std::string_view title);

class TCompareCommand {
public:
    // The program's own: configuration windows of the desktop, and their texts.
    TCompareCommand(dos::Machine& machine, TCompareWindowMaker& windows);
    // isConfigWindow picks the windows offered in the dialog, findEditorText gives their
    // texts, windows makes the compare window.
    TCompareCommand(dos::Machine& machine, TIsConfigWindow isConfigWindow, TFindEditorText findEditorText,
                    TCompareWindowMaker& windows);

    // Runs the dialog on the desktop and, unless it was cancelled, the comparison; its
    // messages go to the desktop's error boxes.
    void Run();
    // The same with the comparison's messages going to reporter.
    void Run(TCompareReporter& reporter);

    // The names of the last run (both empty at first).
    TCompareDialogRec CompareRec;

private:
    dos::Machine& machine_;
    TIsConfigWindow isConfigWindow_;
    TFindEditorText findEditorText_;
    TCompareWindowMaker& windows_;
};

}  // namespace compare
