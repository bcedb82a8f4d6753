/*
 * Reads and writes the options file: signature, options record, palette, colour selection, in that
 * order. LoadSetup and SaveSetup add the dealings with the user and the file system around
 * ReadSetupFile and WriteSetupFile, which know only a stream and the state. A load that fails
 * leaves the state as it was and, once the file was open, notes it as damaged, so that the next
 * save to that path first keeps a copy.
 */
#include "store/setup_file.h"

#include <span>
#include <string>

#include "commands/commands.h"
#include "dos/machine.h"
#include "store/program_file_guard.h"
#include "store/program_files.h"
#include "store/save_failure.h"
#include "store/store_host.h"
#include "tv/buf_stream.h"
#include "tv/save_stream.h"
#include "tv/stream.h"

namespace store {

using namespace commands;

TSetupReadResult ReadSetupFile(tv::TStream& s, TSetupState& state, bool& paletteChanged) {
    paletteChanged = false;
    char signature[SignatureSize] = {};
    s.Read(signature, SignatureSize);
    if (std::string_view(signature, SignatureSize) != SetupSignature) return TSetupReadResult::BadSignature;

    RegisterSetupOptions();
    // Loading the record sets the framework settings; a damaged file must not leave them.
    const TFrameworkSettings before = TFrameworkSettings::Current();
    // These reads must follow the order of WriteSetupFile; the one test below judges them
    // together.
    std::unique_ptr<TSetupOptions> options = s.GetAs<TSetupOptions>();
    const std::string palette = s.ReadStr();
    tv::TColorIndexes selection = tv::LoadIndexes(s);
    if (!s.Ok() || !options) {
        before.Apply();
        return TSetupReadResult::ReadError;
    }

    // From here on the state changes. The old options object is destroyed, so pointers to it end
    // here.
    state.Options = std::move(options);
    // An empty palette string keeps the palette in use and leaves paletteChanged false, which
    // spares LoadSetup the redraw.
    if (!palette.empty()) {
        state.Palette.Assign(std::span(reinterpret_cast<const uint8_t*>(palette.data()), palette.size()));
        paletteChanged = true;
    }
    state.ColorSelection = std::move(selection);
    return TSetupReadResult::Ok;
}

void WriteSetupFile(tv::TStream& s, const TSetupState& state) {
    RegisterSetupOptions();
    s.Write(SetupSignature.data(), SignatureSize);
    s.Put(state.Options.get());
    const tv::TPalette& palette = state.Palette;
    s.WriteStr(
        std::string_view(reinterpret_cast<const char*>(palette.Data()), static_cast<std::size_t>(palette.Size())));
    tv::StoreIndexes(s, state.ColorSelection);
}

bool LoadSetup(TStoreHost& host, std::string_view path, TSetupState& state) {
    THelpContextScope status(host, hcLoadingSetup);
    if (host.LowMemory()) {
        host.OutOfMemory();
        return false;
    }
    // Noted even if the load then fails, because MayOverwrite later judges the file against this
    // version.
    host.Machine().NoteFileVersion(path.substr(0, MaxPathLength));
    tv::TBufStream s(host.Machine(), path.substr(0, MaxPathLength), tv::stOpenRead, SetupStreamBufSize);
    if (!s.Ok()) {
        host.ErrorBox("Could not open options file.");
        return false;
    }
    bool paletteChanged = false;
    switch (ReadSetupFile(s, state, paletteChanged)) {
    case TSetupReadResult::BadSignature:
        NoteDamaged(host, path.substr(0, MaxPathLength));
        host.ErrorBox("Error: Invalid options file.");
        return false;
    case TSetupReadResult::ReadError:
        NoteDamaged(host, path.substr(0, MaxPathLength));
        host.ErrorBox("Error reading options file.");
        return false;
    case TSetupReadResult::Ok: break;
    }
    if (paletteChanged) host.RedrawAll();
    return true;
}

bool SaveSetup(TStoreHost& host, std::string_view path, const TSetupState& state, TSaveOutcome* outcome) {
    THelpContextScope status(host, hcSavingSetup);
    TSaveOutcome ignored = TSaveOutcome::NotWritten;
    TSaveOutcome& result = outcome != nullptr ? *outcome : ignored;
    result = TSaveOutcome::NotWritten;
    // No message here: the caller learns of it from false and the outcome NotWritten.
    if (host.LowMemory() || !state.Options) return false;
    const std::string_view cut = path.substr(0, MaxPathLength);
    tv::TSaveStream s(host.Machine(), cut);
    if (s.Ok()) {
        WriteSetupFile(s, state);
        // Comes after WriteSetupFile because the comparison needs the complete new bytes. A
        // refusal leaves without Commit.
        if (!MayOverwrite(host, cut, BytesOf(s))) {
            result = TSaveOutcome::Declined;
            return false;
        }
        // Must precede Commit, while the path still holds the damaged content.
        KeepDamagedCopy(host, cut);
    }
    // A stream that is not Ok arrives here as well, so failures to open and to write share one
    // report.
    if (!s.Commit()) {
        host.ErrorBox(SaveFailureText("Could not create options file.", host.Machine(), path, s));
        result = TSaveOutcome::Failed;
        return false;
    }
    result = TSaveOutcome::Saved;
    return true;
}

}  // namespace store
