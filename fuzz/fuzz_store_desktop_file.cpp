// The desktop file reader on arbitrary bytes, on a real desktop: whatever windows it reads
// are inserted, drawn and thrown away again, and nothing may crash, leak or touch memory
// that is not its own. The input starts after the signature, where the windows begin; a
// whole desktop file (signature first) is read from after its signature.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "app/stream_types.h"
#include "editor/edit_window.h"
#include "editor/editor.h"
#include "fuzz_machine.h"
#include "store/list_file.h"
#include "store/program_files.h"
#include "store/silent_store_host.h"
#include "term/headless_driver.h"
#include "tv/application.h"
#include "tv/desk_top.h"
#include "tv/history.h"
#include "tv/history_store.h"
#include "tv/memory_stream.h"
#include "tv/program.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct TFuzzDesktop {
    TFuzzDesktop() : Driver(80, 25), App(Driver) {
        app::RegisterStreamTypes();
        App.InitScreen();
        ClipWindow = editor::OpenClipboard(*fuzz::SharedMachine().Machine);
    }

    // Every window but the background and the clipboard goes, as before a desktop is loaded.
    void Clear() {
        std::vector<tv::TView*> windows;
        for (tv::TView* view : tv::DeskTop->Subviews()) {
            if (view != tv::DeskTop->Background && view != ClipWindow) windows.push_back(view);
        }
        for (tv::TView* view : windows) tv::DeskTop->Delete(view);
    }

    term::HeadlessDriver Driver;
    tv::TApplication App;
    editor::TEditWindow* ClipWindow = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TFuzzDesktop* desktop = new TFuzzDesktop;
    const std::string_view signature = store::DesktopSignature;
    if (size >= signature.size() && std::memcmp(data, signature.data(), signature.size()) == 0) {
        data += signature.size();
        size -= signature.size();
    }
    static store::TSilentStoreHost host(*fuzz::SharedMachine().Machine, tv::cmCancel);
    tv::TMemoryStream s(data, size);
    store::ReadDesktopWindows(host, s, desktop->ClipWindow);
    Check(tv::DeskTop->Contains(desktop->ClipWindow));
    Check(tv::DeskTop->Background != nullptr);
    tv::DeskTop->Redraw();
    desktop->App.Present();
    desktop->Clear();
    tv::HistoryStore().Clear();
    return 0;
}
