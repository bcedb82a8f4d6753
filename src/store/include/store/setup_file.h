#pragma once

// The options file: the setup options record, the four framework settings it carries, the
// application palette and the colour dialog's remembered selection.
//
// Byte form: the 22-byte signature, the record as a stream object (type 1008 and its 291
// bytes), the palette as a length byte and one byte per entry, then the colour selection
// as a length byte (0 for none) and its bytes.

#include <memory>
#include <string_view>

#include "store/program_file_guard.h"

#include "store/setup_options.h"
#include "tv/color_indexes.h"
#include "tv/palette.h"

namespace tv {
class TStream;
}

namespace store {

class TStoreHost;

// What an options file holds, all owned by the application.
struct TSetupState {
    std::unique_ptr<TSetupOptions>& Options;
    tv::TPalette& Palette;
    tv::TColorIndexes& ColorSelection;
};

enum class TSetupReadResult { Ok, BadSignature, ReadError };

// Reads an options file from s. Only a file read whole takes effect: then the options are
// replaced, the framework settings set, a non-empty palette copied over the state's (at
// most its own length) and the colour selection taken. Otherwise everything, the
// framework settings included, stays as it was. Registers TSetupOptions if needed.
TSetupReadResult ReadSetupFile(tv::TStream& s, TSetupState& state, bool& paletteChanged);
// Writes an options file to s; the caller judges s.Status.
void WriteSetupFile(tv::TStream& s, const TSetupState& state);

// Loads the options file at path, showing "Loading Setup..." on the status line meanwhile.
// Messages: "Could not open options file.", "Error: Invalid options file.", "Error reading
// options file."; with memory short, OutOfMemory and nothing read. A palette read redraws
// the application. The options are not applied to the screen or the editors here.
// True when the file was loaded.
bool LoadSetup(TStoreHost& host, std::string_view path, TSetupState& state);

// Saves the options file to path atomically, showing "Saving Setup..." meanwhile. With
// memory short it writes nothing and says nothing. When another program changed the file
// since it was read, the user is asked first (No keeps it). A file that cannot be created
// or written shows "Could not create options file." and leaves the previous file as it was;
// one that could not be read is kept as its ".BAD" first. True when the file was written;
// outcome, when given, says how it ended.
bool SaveSetup(TStoreHost& host, std::string_view path, const TSetupState& state, TSaveOutcome* outcome = nullptr);

}  // namespace store
