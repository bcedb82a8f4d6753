/*
 * Saves the desktop's windows and the input histories to a file and reads them back. After the
 * signature come the windows as stream objects, front-most first, then a zero word that ends them,
 * then the histories. Saving writes all this to a save stream and asks about overwriting before
 * Commit. Loading adds the windows to those already on the desktop and keeps the clipboard window
 * apart meanwhile.
 */
#include "store/list_file.h"

#include <memory>

#include "commands/commands.h"
#include "program_file_reader.h"

#include "editor/edit_window.h"
#include "store/program_file_guard.h"
#include "store/program_files.h"
#include "store/save_failure.h"
#include "store/store_host.h"
#include "tv/buf_stream.h"
#include "tv/cached_cast.h"
#include "tv/desk_top.h"
#include "tv/history.h"
#include "tv/history_store.h"
#include "tv/save_stream.h"
#include "tv/streamable.h"

namespace store {

using namespace commands;

namespace {

// Windows that can never be read back (compare windows) are left out.
bool Storable(const tv::TDeskTop& desktop, const tv::TView* view, const tv::TView* clipWindow) {
    return view != desktop.Background && view != clipWindow && tv::FindBuilder(view->StreamType()) != nullptr;
}

}  // namespace

bool ReadDesktopWindows(TStoreHost& host, tv::TStream& s, editor::TEditWindow* clipWindow) {
    tv::TDeskTop* desktop = host.DeskTop();
    if (desktop == nullptr) return false;
    // Set before the first Get, because objects being read find their host through the stream.
    s.Context = &host;
    std::unique_ptr<editor::TEditWindow> clip;
    if (clipWindow != nullptr && clipWindow->Owner == desktop) clip = desktop->Detach(clipWindow);
    // Not locked: a window being read may ask or report (a file that is gone), and its
    // box must show.
    while (s.Ok()) {
        std::unique_ptr<tv::TStreamable> object = s.Get();
        if (object == nullptr) break;
        auto* view = tv::CachedCast<tv::TView>(object.get());
        if (view == nullptr) {
            s.Error(tv::stGetError, 0);
            break;
        }
        // Released only after the cast succeeded; an object that is not a view is still freed by
        // its unique_ptr.
        object.release();
        std::unique_ptr<tv::TView> valid = host.ValidView(std::unique_ptr<tv::TView>(view));
        // Each window goes directly in front of the background, behind those read before it, which
        // restores the stored order.
        if (valid != nullptr) desktop->InsertBefore(std::move(valid), desktop->Background);
    }
    // Reached after a read error too, as the loop breaks instead of returning, so the detached
    // clipboard window gets back to the desktop.
    if (clip != nullptr) {
        // Back hidden, in front: a clipboard left open would cover the desktop just read.
        clip->Hide();
        desktop->Insert(std::move(clip));
    }
    // After an error the stream no longer stands at the histories, so they are read only when the
    // windows came through.
    if (s.Ok()) tv::HistoryStore().Load(s);
    return s.Ok();
}

bool LoadDesktop(TStoreHost& host, std::string_view path, editor::TEditWindow* clipWindow) {
    THelpContextScope status(host, hcLoadingDesktop);
    const std::unique_ptr<tv::TBufStream> file = OpenProgramFile(
        host, path,
        {DesktopSignature, ListStreamBufSize, "Could not open desktop file.", "Error: Invalid Desktop file."});
    if (file == nullptr) return false;
    if (!ReadDesktopWindows(host, *file, clipWindow)) {
        NoteDamaged(host, path.substr(0, MaxPathLength));
        host.ErrorBox("Error reading desktop file.");
        return false;
    }
    return true;
}

bool SaveDesktop(TStoreHost& host, std::string_view path, editor::TEditWindow* clipWindow, TSaveOutcome* outcome) {
    THelpContextScope status(host, hcSavingDesktop);
    TSaveOutcome ignored = TSaveOutcome::NotWritten;
    TSaveOutcome& result = outcome != nullptr ? *outcome : ignored;
    // Set at once, so the early return for low memory or a missing desktop already reports the
    // right outcome.
    result = TSaveOutcome::NotWritten;
    tv::TDeskTop* desktop = host.DeskTop();
    if (host.LowMemory() || desktop == nullptr) return false;
    const std::string_view cut = path.substr(0, MaxPathLength);
    tv::TSaveStream s(host.Machine(), cut);
    if (s.Ok()) {
        s.Write(DesktopSignature.data(), SignatureSize);
        for (tv::TView* view : desktop->Subviews()) {
            if (Storable(*desktop, view, clipWindow)) s.Put(view);
        }
        s.WriteWord(0);
        tv::HistoryStore().Store(s);
        if (!MayOverwrite(host, cut, BytesOf(s))) {
            // No error box here: the outcome lets the caller tell a refusal from a failure, though
            // both return false.
            result = TSaveOutcome::Declined;
            return false;
        }
        KeepDamagedCopy(host, cut);
    }
    if (!s.Commit()) {
        host.ErrorBox(SaveFailureText("Could not create desktop file.", host.Machine(), path, s));
        result = TSaveOutcome::Failed;
        return false;
    }
    result = TSaveOutcome::Saved;
    return true;
}

}  // namespace store
