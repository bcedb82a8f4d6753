#pragma once

// The General options: a dialog over the six option words and the flush command of the
// setup options, and the command that runs it and applies what the user confirmed.
//
// The application dispatches cmGeneralOptions to GeneralOptions and hands in its three
// Apply functions; the store knows nothing else of it.

#include <cstdint>
#include <functional>

namespace tv {
class TDialog;
}

namespace store {

class TSetupOptions;
class TStoreHost;

constexpr uint16_t cmGeneralOptions = 151;

// Help contexts: the dialog, then the first item of each cluster (the items follow on).
constexpr uint16_t hcGeneralOptions = 305;
constexpr uint16_t hcLines4350 = 336;
constexpr uint16_t hcCheckSnow = 337;
constexpr uint16_t hcBlackWhite = 338;
constexpr uint16_t hcMono = 339;
constexpr uint16_t hcColor = 340;
constexpr uint16_t hcAutoSaveDesktop = 341;
constexpr uint16_t hcAutoSaveSetup = 342;
constexpr uint16_t hcAutoSaveEditor = 343;
constexpr uint16_t hcBakBootFiles = 344;
constexpr uint16_t hcBakEditorFiles = 345;
constexpr uint16_t hcBakListFiles = 346;
constexpr uint16_t hcAutoIndent = 347;
constexpr uint16_t hcUndoOption = 348;
constexpr uint16_t hcMemoryTest = 349;
constexpr uint16_t hcDetectChanges = 350;
constexpr uint16_t hcCacheFlush = 351;
constexpr uint16_t hcListOnTop = 352;
constexpr uint16_t hcSwapOnly = 353;
// The flush command line has no context of its own: it shows the Window menu's hint.
constexpr uint16_t hcFlushCommand = 360;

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
// TGeneralRec (store/dialog_records.h). The caller owns the dialog.
tv::TDialog* TGeneralDialog();

// cmGeneralOptions: runs the dialog on a copy of the six words and the flush command; on OK
// the copy goes back into options and the three Apply functions run, in their order, even
// when nothing was changed. Saves no file. Returns the command that ended the dialog.
uint16_t GeneralOptions(TStoreHost& host, TSetupOptions& options, const TOptionAppliers& apply);

}  // namespace store
