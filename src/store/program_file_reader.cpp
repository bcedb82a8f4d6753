/*
 * Opens a program file and checks its signature, so that a loader receives either a stream
 * standing at its data or null after the user was told why.
 */
#include "program_file_reader.h"

#include <string>

#include "dos/machine.h"
#include "store/program_file_guard.h"
#include "store/program_files.h"
#include "store/store_host.h"

namespace store {

std::unique_ptr<tv::TBufStream> OpenProgramFile(TStoreHost& host, std::string_view path,
                                                const TProgramFileReading& reading) {
    if (host.LowMemory()) {
        host.OutOfMemory();
        return nullptr;
    }
    // The version note, the open and the damage note share this cut path, so they speak of the
    // same file.
    const std::string_view cut = path.substr(0, MaxPathLength);
    // The version the program holds from now on, whatever it makes of it.
    host.Machine().NoteFileVersion(cut);
    auto s = std::make_unique<tv::TBufStream>(host.Machine(), cut, tv::stOpenRead, reading.BufferSize);
    if (!s->Ok()) {
        host.ErrorBox(reading.CannotOpen);
        return nullptr;
    }
    char signature[SignatureSize] = {};
    s->Read(signature, SignatureSize);
    // A failed read counts as a bad signature too; the note makes the next KeepDamagedCopy for
    // this path copy the file.
    if (!s->Ok() || std::string_view(signature, SignatureSize) != reading.Signature) {
        NoteDamaged(host, cut);
        host.ErrorBox(reading.BadSignature);
        return nullptr;
    }
    return s;
}

}  // namespace store
