#include "appearance/dialog_records.h"

#include <algorithm>

namespace appearance {

std::string TSettingField::Get() const { return std::string(Text.data(), std::min<std::size_t>(Length, Text.size())); }

void TSettingField::Set(std::string_view text) {
    Text.fill(0);
    const std::size_t length = std::min(text.size(), Text.size());
    std::copy_n(text.begin(), length, Text.begin());
    Length = static_cast<uint8_t>(length);
}

TGeneralRec GetGeneralRec(const store::TSetupOptions& options) {
    TGeneralRec rec;
    rec.Video = options.Video;
    rec.Modes = options.Modes;
    rec.AutoSave = options.AutoSave;
    rec.Backup = options.Backup;
    rec.EditorOpts = options.EditorOpts;
    rec.BootOpts = options.BootOpts;
    rec.FlushCommand.Set(options.FlushCommand);
    return rec;
}

void SetGeneralRec(store::TSetupOptions& options, const TGeneralRec& rec) {
    options.Video = rec.Video;
    options.Modes = rec.Modes;
    options.AutoSave = rec.AutoSave;
    options.Backup = rec.Backup;
    options.EditorOpts = rec.EditorOpts;
    options.BootOpts = rec.BootOpts;
    options.FlushCommand = rec.FlushCommand.Get();
}

TDirectoriesRec GetDirectoriesRec(const store::TSetupOptions& options) {
    TDirectoriesRec rec;
    rec.MainDir.Set(options.MainDir);
    rec.ListDir.Set(options.ListDir);
    rec.BootDir.Set(options.BootDir);
    return rec;
}

void SetDirectoriesRec(store::TSetupOptions& options, const TDirectoriesRec& rec) {
    options.MainDir = rec.MainDir.Get();
    options.ListDir = rec.ListDir.Get();
    options.BootDir = rec.BootDir.Get();
}

}  // namespace appearance
