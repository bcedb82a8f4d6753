#pragma once

// The setup options record: everything the General and Directories dialogs set, kept in one
// object of the run and carried in options files together with four settings of the
// framework (mouse double-click interval, mouse-button swap, editor flags, search origin).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tv/streamable.h"

namespace tv {
class TStream;
}

namespace store {

// Registered stream type of TSetupOptions; part of the options file format.
constexpr uint16_t otSetupOptions = 1008;

// The longest directory or command a setting holds: the options file keeps 67 characters.
constexpr std::size_t MaxSettingLength = 67;

// Size of the object's data in a stream, after its type word.
constexpr std::size_t SetupOptionsStreamSize = 291;

// Option groups, one per cluster of the General dialog.
constexpr uint16_t ogVideo = 1;
constexpr uint16_t ogModes = 2;
constexpr uint16_t ogAutoSave = 3;
constexpr uint16_t ogBackup = 4;
constexpr uint16_t ogEditor = 5;
constexpr uint16_t ogBoot = 6;

// Video.
constexpr uint16_t ovLines4350 = 0x0001;
constexpr uint16_t ovCheckSnow = 0x0002;
// Modes: a value, not bits.
constexpr uint16_t omBlackWhite = 0;
constexpr uint16_t omMono = 1;
constexpr uint16_t omColor = 2;
// Automatic save.
constexpr uint16_t asDesktop = 0x0001;
constexpr uint16_t asSetup = 0x0002;
constexpr uint16_t asEditor = 0x0004;
// Backup files.
constexpr uint16_t bkBootFiles = 0x0001;
constexpr uint16_t bkEditorFiles = 0x0002;
constexpr uint16_t bkListFiles = 0x0004;
// Editor.
constexpr uint16_t eoAutoIndent = 0x0001;
constexpr uint16_t eoUndo = 0x0002;
// Boot.
constexpr uint16_t boMemoryTest = 0x0001;
constexpr uint16_t boDetectChanges = 0x0002;
constexpr uint16_t boCacheFlush = 0x0004;
constexpr uint16_t boListOnTop = 0x0008;
constexpr uint16_t boSwapOnly = 0x0010;

constexpr const char* DefaultBootDir = "C:\\";
constexpr const char* DefaultFlushCommand = "C:\\DOS\\SMARTDRV.EXE /C";

// The four framework settings an options file carries besides the record.
struct TFrameworkSettings {
    uint16_t DoubleDelay = 0;
    bool MouseReverse = false;
    uint16_t EditorFlags = 0;
    uint16_t SearchOrigin = 0;

    static TFrameworkSettings Current();
    void Apply() const;
    friend bool operator==(const TFrameworkSettings&, const TFrameworkSettings&) = default;
};

class TSetupOptions : public tv::TStreamable {
public:
    // The defaults; Backup includes bkEditorFiles when the editors keep backups right now.
    TSetupOptions();
    // Reads the stream form and sets the four framework settings from it. Strings longer
    // than MaxSettingLength are cut to it.
    explicit TSetupOptions(tv::TStream& s);

    uint16_t StreamType() const override { return otSetupOptions; }
    // Writes the stream form with the framework settings as they are now. Strings are cut
    // to MaxSettingLength; unused character bytes are zero.
    void Store(tv::TStream& s) const override;
    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);

    // ogModes: Modes equals mask. Other groups: the group's word shares a bit with mask.
    // An unknown group gives false.
    bool OptionSet(uint16_t group, uint16_t mask) const;
    // The word of a group; null for an unknown group.
    uint16_t* GroupWord(uint16_t group);
    const uint16_t* GroupWord(uint16_t group) const;

    // Directories as the user typed them; FileDir drops one trailing backslash.
    std::string MainDir;
    std::string ListDir;
    std::string BootDir = DefaultBootDir;
    uint16_t Video = ovLines4350;
    uint16_t Modes = omColor;
    uint16_t AutoSave = asDesktop | asSetup;
    uint16_t Backup = bkBootFiles | bkListFiles;
    uint16_t EditorOpts = eoUndo;
    uint16_t BootOpts = boDetectChanges;
    std::string FlushCommand = DefaultFlushCommand;
};

// Registers TSetupOptions for streams; harmless when done again.
void RegisterSetupOptions();

// The screen mode the options ask for: black-white, mono or colour 80 columns (any other
// Modes value, which only a damaged file can hold, gives mode 0), with the 8x8 font for
// 43/50 lines.
uint16_t VideoMode(const TSetupOptions& options);

}  // namespace store
