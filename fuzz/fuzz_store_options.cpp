// The readers of the options file and the startup file on arbitrary bytes: no crash, no
// huge allocation, and whatever they accept survives being written and read again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "store/program_files.h"
#include "store/setup_file.h"
#include "store/startup_file.h"
#include "tv/app_palettes.h"
#include "tv/memory_stream.h"

namespace {

// Two readers get the same input, with or without their signatures in front, and any broken
// expectation aborts the run. A startup file that parses must format back to the identical bytes.
// An options file that reads successfully is written to a memory stream and read into a second,
// separate state, which is then compared with the first. Rejected input simply ends that reader's
// part.
void Check(bool condition) {
    if (!condition) std::abort();
}

void FuzzStartupFile(std::string_view bytes) {
    const std::optional<store::TStartupNames> names = store::ParseStartupFile(bytes);
    if (names) Check(store::FormatStartupFile(*names) == bytes);
}

void FuzzOptionsFile(const uint8_t* data, std::size_t size) {
    std::unique_ptr<store::TSetupOptions> options = std::make_unique<store::TSetupOptions>();
    tv::TPalette palette{std::span<const uint8_t>(tv::cpAppColor)};
    tv::TColorIndexes selection;
    // The state refers to the caller's options pointer, which is why options is tested again after
    // the read.
    store::TSetupState state{options, palette, selection};
    tv::TMemoryStream in(data, size);
    bool paletteChanged = false;
    // After a failed read the state is not examined, so only a full success has to meet the checks
    // below.
    if (store::ReadSetupFile(in, state, paletteChanged) != store::TSetupReadResult::Ok) return;
    Check(options != nullptr && palette.Size() == tv::AppPaletteSize);
    for (const std::string* text : {&options->MainDir, &options->ListDir, &options->BootDir, &options->FlushCommand}) {
        Check(text->size() <= store::MaxSettingLength);
    }

    tv::TMemoryStream out;
    store::WriteSetupFile(out, state);
    Check(out.Ok());
    std::unique_ptr<store::TSetupOptions> again = std::make_unique<store::TSetupOptions>();
    // Starting from a different palette than the first read makes the equality below show that the
    // colors came from the stream.
    tv::TPalette againPalette{std::span<const uint8_t>(tv::cpAppMonochrome)};
    tv::TColorIndexes againSelection;
    store::TSetupState againState{again, againPalette, againSelection};
    // Writing leaves the position at the end, so the stream is rewound before it is read.
    out.Seek(0);
    Check(store::ReadSetupFile(out, againState, paletteChanged) == store::TSetupReadResult::Ok);
    Check(again->MainDir == options->MainDir && again->FlushCommand == options->FlushCommand);
    Check(again->BootOpts == options->BootOpts && again->Modes == options->Modes);
    Check(againPalette == palette && againSelection == selection);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // An empty input has no choice byte, and size - 1 would wrap around.
    if (size == 0) return 0;
    // The first byte chooses whether the signatures are given, so that most runs get past
    // them into the names and the record.
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool signed_ = (data[0] & 1) != 0;
    FuzzStartupFile(signed_ ? std::string(store::StartupSignature) + std::string(rest) : std::string(rest));
    // This string must stay alive through the next call, which reads its bytes by pointer.
    const std::string options = signed_ ? std::string(store::SetupSignature) + std::string(rest) : std::string(rest);
    FuzzOptionsFile(reinterpret_cast<const uint8_t*>(options.data()), options.size());
    return 0;
}
