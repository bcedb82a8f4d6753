#pragma once

// One configuration: a name, the date and time of its last change, a comment, and the two
// windows that hold its AUTOEXEC.BAT and CONFIG.SYS texts. The texts themselves live in the
// windows' editors while the program runs and in the list file between runs.
//
// Stream form (after the type word 1004): Name as a length byte and its characters, Date
// as a length byte and 10 bytes, Time as a length byte and 8 bytes (both written whole
// whatever their length), Comment as a length byte and its characters. The windows are not
// part of it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/streamable.h"

namespace editor {
class TConfigEditWindow;
}

namespace store {

constexpr uint16_t otConfiguration = 1004;

constexpr std::size_t MaxConfigName = 20;
constexpr std::size_t MaxConfigDate = 10;
constexpr std::size_t MaxConfigTime = 8;
constexpr std::size_t MaxConfigComment = 148;

class TConfiguration : public tv::TStreamable {
public:
    // Name and comment cut to their limits; stamped with `date` and `time` (CurrentDate,
    // CurrentTime); no windows yet (OpenConfigWindows makes them).
    TConfiguration(std::string_view name, std::string_view comment, std::string_view date, std::string_view time);
    explicit TConfiguration(tv::TStream& s);
    // Destroys both windows, which takes them off the desktop.
    ~TConfiguration() override;
    TConfiguration(const TConfiguration&) = delete;
    TConfiguration& operator=(const TConfiguration&) = delete;

    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);
    uint16_t StreamType() const override;
    void Store(tv::TStream& s) const override;

    // Destroys the windows now (they are taken off the desktop first).
    void DisposeWindows();
    // Whether either window's editor holds changes not yet saved with the list.
    bool TextModified() const;

    std::string Name;
    std::string Date;
    std::string Time;
    std::string Comment;
    editor::TConfigEditWindow* AutoexecWindow = nullptr;
    editor::TConfigEditWindow* ConfigWindow = nullptr;
};

}  // namespace store
