#pragma once

// The operations on configurations: their windows on the desktop, the import of the boot
// files into a new configuration, adding and deleting, and the date and time stamps.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace dos {
class Machine;
}

namespace editor {
class TConfigEditor;
}

namespace tv {
class TView;
class TWindow;
}  // namespace tv

namespace store {

class TConfigList;
class TConfiguration;
class TSetupOptions;
class TStoreHost;

// The DOS date as DD/MM/YYYY and the DOS time as HH:MM:SS.
std::string CurrentDate(dos::Machine& machine);
std::string CurrentTime(dos::Machine& machine);

// The frontmost desktop view (not the background) whose window title is exactly `title`
// (compared as up to 80 characters); null when there is none.
tv::TView* FindWindowByTitle(TStoreHost& host, std::string_view title);

// The desktop's views by window title as they are now, for many lookups while no window
// comes or goes. Each title gives once what FindWindowByTitle gives, then nothing.
class TWindowsByTitle {
public:
    explicit TWindowsByTitle(TStoreHost& host);
    tv::TView* Take(std::string_view title);

private:
    struct TEntry {
        std::string_view Title;
        tv::TView* View;  // null once taken
    };
    static constexpr uint32_t NoEntry = UINT32_MAX;

    std::string_view TitleOf(tv::TWindow& window);
    // The slot holding `title`, or the free slot where it would go.
    std::size_t SlotOf(std::string_view title) const;

    // One entry for each title, the front-most window's; slots_ is an open-addressing
    // table of positions in entries_, at most half full. A desktop of thousands of windows
    // is indexed without a block for each title.
    std::vector<TEntry> entries_;
    std::vector<uint32_t> slots_;
    // Titles that a window composes (GetTitle) rather than keeps; a deque does not move them.
    std::deque<std::string> composedTitles_;
};

// Makes or brings up both windows of a configuration. An existing window is selected (and
// shown when hidden). A missing one is made over the upper (AUTOEXEC) or lower (CONFIG)
// half of the desktop, its editor taking the editor defaults, hidden unless `show`, and
// inserted through the framework's window insertion.
void OpenConfigWindows(TStoreHost& host, TConfiguration& config, bool show);
// Makes the AUTOEXEC or CONFIG window of a configuration that has none, as
// OpenConfigWindows does, without touching the other one.
void MakeConfigWindow(TStoreHost& host, TConfiguration& config, bool autoexec, bool show);

// Reads AUTOEXEC.BAT or CONFIG.SYS from the boot-files directory into the editor at its
// cursor; the editor then counts as unchanged. A missing file was reported by FileDir; one
// that cannot be read shows "Error opening <name>.".
void ImportBootFile(TStoreHost& host, const TSetupOptions& options, std::string_view fileName,
                    editor::TConfigEditor& editor);

// Appends a new configuration, makes it the current one, opens its windows hidden, imports
// the boot files when asked, and marks the list modified. The caller has checked the name.
TConfiguration* AddConfiguration(TStoreHost& host, const TSetupOptions& options, std::string_view name,
                                 std::string_view comment, bool useCurrentFiles, TConfigList& list);

// Asks "Delete the configuration named" / the name in quotes / "from list ?"; on OK removes
// the configuration with its windows (CurrentConfig and Boot/Swap are let go first when it
// was the current one), broadcasts cmConfigListChanged to the desktop and marks the list
// modified. True when it was deleted.
bool DeleteConfiguration(TStoreHost& host, TConfiguration* config, TConfigList& list);

}  // namespace store
