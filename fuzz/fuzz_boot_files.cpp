// The boot files as the program reads them, on arbitrary bytes: the change check at start
// compares AUTOEXEC.BAT with a configuration's text (and on a difference compares them
// exactly), and Add with "use current files" reads CONFIG.SYS into a configuration editor,
// which must then hold the file byte for byte, unchanged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "boot/change_detection.h"
#include "compare/compare_reporter.h"
#include "compare/compare_target.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "fuzz_machine.h"
#include "store/config_ops.h"
#include "store/setup_options.h"
#include "store/silent_store_host.h"
#include "store/store_host.h"
#include "tv/commands.h"

namespace {

class TNoWindows : public compare::TCompareWindowMaker {
public:
    std::unique_ptr<compare::TCompareTarget> OpenCompareWindow(std::string_view, std::string_view, uint16_t) override {
        return nullptr;
    }
};

class TSilentReporter : public compare::TCompareReporter {
public:
    void Error(std::string_view, bool) override {}
    void BeginWork() override {}
    void EndWork() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::TFuzzMachine& machine = fuzz::SharedMachine();
    const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
    // The first byte splits the rest into the boot file and the configuration's text.
    const std::size_t split = rest.size() * data[0] / 256;
    const std::string_view file = rest.substr(0, split);
    const std::string_view text = rest.substr(split);
    machine.WriteOnC("AUTOEXEC.BAT", file);
    machine.WriteOnC("CONFIG.SYS", file);

    store::TSilentStoreHost host(*machine.Machine, tv::cmOK);
    store::TSetupOptions options;
    options.BootDir = "C:\\";
    TNoWindows windows;
    TSilentReporter reporter;

    editor::TConfigEditWindow current(tv::TRect(0, 0, 80, 12), "\"FUZZ\"(Autoexec)");
    current.Editor->InsertText(text.data(), static_cast<uint32_t>(text.size()), false);
    boot::CheckBootFile(host, options, "AUTOEXEC.BAT", &current, windows, reporter);
    fuzz::Check(current.Editor->Text() == text);

    editor::TConfigEditWindow added(tv::TRect(0, 12, 80, 24), "\"FUZZ\"(Config)");
    store::ImportBootFile(host, options, "CONFIG.SYS", *added.Editor);
    fuzz::Check(added.Editor->Text() == file);
    fuzz::Check(!added.Editor->Modified);
    return 0;
}
