// A list file read while a desktop exists, on arbitrary bytes: the desktop holds
// configuration windows (as a desktop file leaves them), an environment-like window of its
// own type and the clipboard. After the read, every configuration window on the desktop
// belongs to exactly one configuration of the list, each configuration's windows are on the
// desktop, and letting the list go takes all of them away; nothing else is touched.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/stream_types.h"
#include "editor/config_edit_window.h"
#include "editor/edit_window.h"
#include "fuzz_machine.h"
#include "store/config_list.h"
#include "store/list_file.h"
#include "store/program_files.h"
#include "store/silent_store_host.h"
#include "store/store_host.h"
#include "term/headless_driver.h"
#include "tv/application.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/program.h"

namespace {

// Not a configuration window, though it derives from one (as the environment window does).
class TOtherWindow : public editor::TConfigEditWindow {
public:
    using editor::TConfigEditWindow::TConfigEditWindow;
    uint16_t StreamType() const override { return 1007; }
};

struct TFuzzDesktop {
    TFuzzDesktop() : Driver(80, 25), App(Driver) {
        app::RegisterStreamTypes();
        App.InitScreen();
        ClipWindow = editor::OpenClipboard(*fuzz::SharedMachine().Machine);
    }

    // Windows of configurations A and B as a desktop file would bring them.
    void Populate() {
        for (const char* title : {"\"A\"(Autoexec)", "\"A\"(Config)", "\"B\"(Config)", "\"A\"(Config)"}) {
            tv::DeskTop->Insert(std::make_unique<editor::TConfigEditWindow>(tv::TRect(0, 0, 40, 10), title));
        }
        Other = tv::DeskTop->Insert(std::make_unique<TOtherWindow>(tv::TRect(0, 10, 40, 20), "Environment table"));
    }

    void Clear() {
        std::vector<tv::TView*> windows;
        for (tv::TView* view : tv::DeskTop->Subviews()) {
            if (view != tv::DeskTop->Background && view != ClipWindow) windows.push_back(view);
        }
        for (tv::TView* view : windows) tv::DeskTop->Delete(view);
    }

    std::vector<tv::TView*> ConfigWindows() const {
        std::vector<tv::TView*> windows;
        for (tv::TView* view : tv::DeskTop->Subviews()) {
            if (view->StreamType() == editor::otConfigEditWindow) windows.push_back(view);
        }
        return windows;
    }

    term::HeadlessDriver Driver;
    tv::TApplication App;
    editor::TEditWindow* ClipWindow = nullptr;
    tv::TView* Other = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TFuzzDesktop* desktop = new TFuzzDesktop;
    fuzz::TFuzzMachine& machine = fuzz::SharedMachine();
    if (size == 0) return 0;
    // As the list target: the first byte picks a prefix that gets most runs into the items.
    std::string file(store::ListSignature);
    switch (data[0] % 3) {
    case 0: break;
    case 1: file += std::string("\xED\x03", 2); break;
    default:
        file += std::string("\xED\x03", 2) + static_cast<char>(data[0] >> 4) + std::string("\0\5\0\1\0\xEC\x03", 7);
        break;
    }
    file += fuzz::Bytes(data + 1, size - 1);
    machine.WriteOnC("FUZZ.CNF", file);

    // Drawn once at the end, not after every window the list makes.
    tv::DeskTop->Lock();
    desktop->Populate();
    store::TSilentStoreHost host(*machine.Machine, tv::cmCancel);
    store::LoadList(host, "C:\\FUZZ.CNF");

    std::map<const tv::TView*, int> owners;
    store::ConfigList->ForEach([&owners](void* item) {
        auto* config = static_cast<store::TConfiguration*>(item);
        for (const tv::TView* window : {static_cast<const tv::TView*>(config->AutoexecWindow),
                                        static_cast<const tv::TView*>(config->ConfigWindow)}) {
            if (window == nullptr) continue;
            fuzz::Check(tv::DeskTop->Contains(window));
            ++owners[window];
        }
    });
    for (const tv::TView* window : desktop->ConfigWindows()) fuzz::Check(owners[window] == 1);
    fuzz::Check(tv::DeskTop->Contains(desktop->Other) && tv::DeskTop->Contains(desktop->ClipWindow));
    tv::DeskTop->Unlock();

    store::ConfigList.reset();
    store::CurrentConfig = nullptr;
    fuzz::Check(desktop->ConfigWindows().empty());
    desktop->Clear();
    return 0;
}
