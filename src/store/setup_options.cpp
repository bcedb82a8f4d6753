/*
 * Holds the setup options record, its stream form and the lookup of single options. Part of what
 * it stores is not in the record: the mouse, editor flag and search settings live in framework
 * globals, which Store reads and the stream constructor sets. TFrameworkSettings carries them as
 * one value, so a caller can take them before a load and put them back if it fails.
 */
#include "store/setup_options.h"

#include <utility>

#include "editor/editor.h"
#include "tv/events.h"
#include "tv/program.h"
#include "tv/stream.h"

namespace store {

namespace {

// Which word each option group lives in.
struct GroupEntry {
    uint16_t Group;
    uint16_t TSetupOptions::*Word;
};

constexpr GroupEntry GroupTable[] = {
    {ogVideo, &TSetupOptions::Video},   {ogModes, &TSetupOptions::Modes},       {ogAutoSave, &TSetupOptions::AutoSave},
    {ogBackup, &TSetupOptions::Backup}, {ogEditor, &TSetupOptions::EditorOpts}, {ogBoot, &TSetupOptions::BootOpts},
};

// Video mode of each Modes value.
constexpr std::pair<uint16_t, uint16_t> ModeTable[] = {
    {omBlackWhite, tv::smBW80},
    {omMono, tv::smMono},
    {omColor, tv::smCO80},
};

// What an unknown Modes value selects.
constexpr uint16_t FallbackVideoMode = 0;

}  // namespace

TFrameworkSettings TFrameworkSettings::Current() {
    return {tv::DoubleDelay, tv::MouseReverse, editor::EditorFlags, editor::SearchOrigin};
}

void TFrameworkSettings::Apply() const {
    tv::DoubleDelay = DoubleDelay;
    tv::MouseReverse = MouseReverse;
    editor::EditorFlags = EditorFlags;
    editor::SearchOrigin = SearchOrigin;
}

// A fresh record takes over the editor's present backup flag, so the two agree from the start.
TSetupOptions::TSetupOptions() {
    if (editor::EditorFlags & editor::efBackupFiles) Backup |= bkEditorFiles;
}

// C++ runs these initializers in the order the members are declared in the class, not as listed
// here, so that declaration order must match the order in which Store writes.
TSetupOptions::TSetupOptions(tv::TStream& s)
    : MainDir(s.ReadFixedStr(MaxSettingLength)),
      ListDir(s.ReadFixedStr(MaxSettingLength)),
      BootDir(s.ReadFixedStr(MaxSettingLength)),
      Video(s.ReadWord()),
      Modes(s.ReadWord()),
      AutoSave(s.ReadWord()),
      Backup(s.ReadWord()),
      EditorOpts(s.ReadWord()),
      BootOpts(s.ReadWord()),
      FlushCommand(s.ReadFixedStr(MaxSettingLength)) {
    TFrameworkSettings settings;
    settings.DoubleDelay = s.ReadWord();
    settings.MouseReverse = s.ReadByte() != 0;
    settings.EditorFlags = s.ReadWord();
    settings.SearchOrigin = s.ReadWord();
    // Takes effect before the caller knows whether the stream is still good, which is why
    // ReadSetupFile restores the earlier settings after an error.
    settings.Apply();
}

void TSetupOptions::Store(tv::TStream& s) const {
    s.WriteFixedStr(MainDir, MaxSettingLength);
    s.WriteFixedStr(ListDir, MaxSettingLength);
    s.WriteFixedStr(BootDir, MaxSettingLength);
    for (uint16_t word : {Video, Modes, AutoSave, Backup, EditorOpts, BootOpts}) s.WriteWord(word);
    s.WriteFixedStr(FlushCommand, MaxSettingLength);
    // Taken from the globals at the moment of saving, so changes made since the load are stored
    // too.
    const TFrameworkSettings settings = TFrameworkSettings::Current();
    s.WriteWord(settings.DoubleDelay);
    s.WriteByte(settings.MouseReverse ? 1 : 0);
    s.WriteWord(settings.EditorFlags);
    s.WriteWord(settings.SearchOrigin);
}

std::unique_ptr<tv::TStreamable> TSetupOptions::Build(tv::TStream& s) { return std::make_unique<TSetupOptions>(s); }

uint16_t* TSetupOptions::GroupWord(uint16_t group) {
    for (const GroupEntry& entry : GroupTable) {
        if (entry.Group == group) return &(this->*entry.Word);
    }
    return nullptr;
}

const uint16_t* TSetupOptions::GroupWord(uint16_t group) const {
    // The other overload only looks up an address and writes nothing; the return type makes the
    // result const again.
    return const_cast<TSetupOptions*>(this)->GroupWord(group);
}

bool TSetupOptions::OptionSet(uint16_t group, uint16_t mask) const {
    const uint16_t* word = GroupWord(group);
    if (word == nullptr) return false;
    // Modes holds one value, not a set of bits, so it is compared whole: a word of 3 with mask 1
    // is false here, though a bit test would say true.
    if (group == ogModes) return *word == mask;
    // One common bit is enough: a word of 4 with mask 6 gives true.
    return (*word & mask) != 0;
}

void RegisterSetupOptions() { tv::RegisterType(otSetupOptions, &TSetupOptions::Build); }

uint16_t VideoMode(const TSetupOptions& options) {
    uint16_t mode = FallbackVideoMode;
    for (const auto& [modes, videoMode] : ModeTable) {
        if (modes == options.Modes) mode = videoMode;
    }
    // The font flag is added to whatever mode was found, the fallback included.
    if (options.OptionSet(ogVideo, ovLines4350)) mode |= tv::smFont8x8;
    return mode;
}

}  // namespace store
