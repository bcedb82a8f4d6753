#pragma once

// The configuration list: every configuration of the current list file, in the user's
// order (unsorted: Insert appends), owning them. It remembers whether the list itself
// changed; NeedsSave also counts texts changed in the windows.
//
// The program-wide ConfigList and CurrentConfig live here, next to the type, so that every
// part of the program below the application can reach them. The application makes the
// list at start and replaces it whole on new-list and load-list.
//
// Stream form (type 1005): the collection header (count, capacity, growth step, 16 bits
// each); for each configuration the configuration as a stream object, then the text record
// of its AUTOEXEC editor and of its CONFIG editor; last the position of CurrentConfig as a
// signed 16-bit word, -1 for none.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "store/configuration.h"
#include "tv/string_collection.h"
#include "tv/typed_collection.h"

namespace store {

constexpr uint16_t otConfigList = 1005;

class TConfigList : public tv::TTypedCollection<TConfiguration> {
public:
    // Empty, room for 5, grows by 1; CurrentConfig becomes none.
    TConfigList();
    // Reads the list: each configuration finds its windows by title on the desktop of the
    // stream's host (its Context), or gets new hidden ones there; its two texts are read
    // into them. CurrentConfig is set from the stored position (none when -1 or not a
    // position of the list). Read without a host, the texts are passed over.
    explicit TConfigList(tv::TStream& s);
    ~TConfigList() override;

    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);
    uint16_t StreamType() const override;
    // Writes the list; the editors' texts count as saved afterwards.
    void Store(tv::TStream& s) const override;

    // Modified, or a text changed in one of the windows.
    bool NeedsSave() const;
    // Stamps with date and time every configuration whose text changed.
    void StampChanged(std::string_view date, std::string_view time);
    // Inserts a copy of every name into target, in list order.
    void CollectNames(tv::TStringCollection& target) const;
    // The first configuration with exactly this name; null when none.
    TConfiguration* FindConfiguration(std::string_view name) const;

    bool Modified = false;

protected:
    // Each configuration with its two text records after it. LoadItem runs while the list is
    // read, over the desktop as it was when reading began.
    void StoreItem(tv::TStream& s, const TConfiguration* config) const override;
    std::unique_ptr<TConfiguration> LoadItem(tv::TStream& s) override;

private:
    struct TWaitingWindows;
    // The desktop's window of that configuration's AUTOEXEC or CONFIG title, if no
    // configuration read before took it.
    editor::TConfigEditWindow* UnclaimedWindow(std::string_view configName, bool autoexec);

    // While the list is read: the desktop's windows by title, and those taken so far.
    std::unique_ptr<TWaitingWindows> waiting_;

    // What NeedsSave found in the texts, and when.
    mutable bool textsChecked_ = false;
    mutable bool anyTextModified_ = false;
    mutable uint64_t checkedAtChange_ = 0;
    mutable tv::ccIndex checkedCount_ = 0;
};

// The configuration list of the run. Replaced whole by new-list and load-list.
inline std::unique_ptr<TConfigList> ConfigList;
// The current configuration: the target of Boot/Swap and of the change check. Null or a
// configuration of ConfigList.
inline TConfiguration* CurrentConfig = nullptr;

// Registers TConfiguration and TConfigList.
void RegisterConfigurations();

}  // namespace store
