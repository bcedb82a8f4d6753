#pragma once

// The General options: a dialog over the six option words and the flush command of the
// setup options, and the command that runs it and applies what the user confirmed.
//
// The application dispatches cmGeneralOptions to GeneralOptions and hands in its three
// Apply functions; nothing else of the application is known here.

#include <cstdint>
#include <functional>
#include <memory>

namespace tv {
class TDialog;
}

namespace store {
class TSetupOptions;
class TStoreHost;
}  // namespace store

namespace appearance {

// History list of the flush command line.
constexpr uint8_t hiFlushCommand = 11;

// What the application does with confirmed options: screen, editors' backup flag, editors.
// A missing function is skipped.
struct TOptionAppliers {
    std::function<void()> ApplyVideoOptions;
    std::function<void()> ApplyBackupOption;
    std::function<void()> ApplyEditorOptions;
};

// Builds the "General" dialog, centred, the Video check boxes focused. Its data record is a
// TGeneralRec (appearance/dialog_records.h). The caller owns the dialog.
std::unique_ptr<tv::TDialog> TGeneralDialog();

// cmGeneralOptions: runs the dialog on a copy of the six words and the flush command; on OK
// the copy goes back into options and the three Apply functions run, in their order, even
// when nothing was changed. Saves no file. Returns the command that ended the dialog.
uint16_t GeneralOptions(store::TStoreHost& host, store::TSetupOptions& options, const TOptionAppliers& apply);

}  // namespace appearance
