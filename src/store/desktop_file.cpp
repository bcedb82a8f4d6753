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
#include "tv/program.h"
#include "tv/save_stream.h"
#include "tv/streamable.h"

namespace store {

using namespace commands;

namespace {

// Windows that can never be read back (compare windows) are left out.
bool Storable(const tv::TView* view, const tv::TView* clipWindow) {
    return view != tv::DeskTop->Background && view != clipWindow && tv::FindBuilder(view->StreamType()) != nullptr;
}

}  // namespace

bool ReadDesktopWindows(tv::TStream& s, editor::TEditWindow* clipWindow) {
    if (tv::DeskTop == nullptr || tv::Application == nullptr) return false;
    std::unique_ptr<tv::TView> clip;
    if (clipWindow != nullptr && clipWindow->Owner == tv::DeskTop) clip = tv::DeskTop->Delete(clipWindow);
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
        object.release();
        if (tv::Application->ValidView(view) != nullptr) tv::DeskTop->InsertBefore(view, tv::DeskTop->Background);
    }
    if (clip != nullptr) {
        // Back hidden, in front: a clipboard left open would cover the desktop just read.
        clip->Hide();
        tv::DeskTop->Insert(clip.release());
    }
    if (s.Ok()) tv::HistoryStore().Load(s);
    return s.Ok();
}

bool LoadDesktop(TStoreHost& host, std::string_view path, editor::TEditWindow* clipWindow) {
    THelpContextScope status(host, hcLoadingDesktop);
    const std::unique_ptr<tv::TBufStream> file =
        OpenProgramFile(host, path,
                        {DesktopSignature, ListStreamBufSize, "Could not open desktop file.", "Error: Invalid Desktop file."});
    if (file == nullptr) return false;
    if (!ReadDesktopWindows(*file, clipWindow)) {
        NoteDamaged(host.Machine(), path.substr(0, MaxPathLength));
        host.ErrorBox("Error reading desktop file.");
        return false;
    }
    return true;
}

bool SaveDesktop(TStoreHost& host, std::string_view path, editor::TEditWindow* clipWindow, TSaveOutcome* outcome) {
    THelpContextScope status(host, hcSavingDesktop);
    TSaveOutcome ignored = TSaveOutcome::NotWritten;
    TSaveOutcome& result = outcome != nullptr ? *outcome : ignored;
    result = TSaveOutcome::NotWritten;
    if (host.LowMemory() || tv::DeskTop == nullptr) return false;
    const std::string_view cut = path.substr(0, MaxPathLength);
    tv::TSaveStream s(host.Machine(), cut);
    if (s.Ok()) {
        s.Write(DesktopSignature.data(), SignatureSize);
        for (tv::TView* view : tv::DeskTop->Subviews()) {
            if (Storable(view, clipWindow)) s.Put(view);
        }
        s.WriteWord(0);
        tv::HistoryStore().Store(s);
        if (!MayOverwrite(host, cut, BytesOf(s))) {
            result = TSaveOutcome::Declined;
            return false;
        }
        KeepDamagedCopy(host.Machine(), cut);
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
