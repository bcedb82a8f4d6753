#pragma once

// What a command for scripts works on: the DOS machine, an application on a headless
// screen (the configurations' texts live in editor windows, as in a full-screen run), and
// the options and list read as a full-screen start reads them.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "dos/machine.h"
#include "dos/restart_result.h"
#include "store/setup_options.h"
#include "store/store_host.h"

namespace term {
class HeadlessDriver;
}

namespace tv {
class TApplication;
}

namespace app {

// Messages to standard error; questions answered as a user who wants the command done
// would answer a warning or a confirmation (OK), and as one who keeps what is there would
// answer an error (Cancel: a backup that failed is not written over).
class TScriptHost : public store::TStoreHost {
public:
    TScriptHost(dos::Machine*& machine, std::FILE* err) : machine_(machine), err_(err) {}

    dos::Machine& Machine() override { return *machine_; }
    void ErrorBox(std::string_view text) override;
    uint16_t Ask(std::string_view text, uint16_t options) override;
    void SetHelpContext(uint16_t) override {}
    bool LowMemory() override { return false; }
    void OutOfMemory() override;
    void RedrawAll() override {}
    uint16_t ExecuteDialog(std::unique_ptr<tv::TDialog> dialog, void* data) override;

    // One message as one line: "kelva: " and the text, its lines joined.
    void Say(std::string_view text);
    std::FILE* Err() const { return err_; }

private:
    dos::Machine*& machine_;
    std::FILE* err_;
};

class TScriptSession {
public:
    TScriptSession(std::FILE* out, std::FILE* err);
    ~TScriptSession();
    TScriptSession(const TScriptSession&) = delete;
    TScriptSession& operator=(const TScriptSession&) = delete;

    // Starts the machine and reads the startup, options and list files. False (said on
    // standard error) when the machine cannot start or a list file that is there cannot be
    // read whole.
    bool Open(const dos::MachineOptions& machineOptions);

    dos::Machine& Machine() { return *machine_; }
    TScriptHost& Host() { return host_; }
    const store::TSetupOptions& Options() const;
    const std::string& ListDosPath() const { return listDosPath_; }
    std::string ListHostPath();

    // Saves the list where it was read (never the desktop: a script has none). The list is
    // stamped first, as at the end of a full-screen run.
    bool SaveList();
    // Writes bytes to dir\name atomically, the old file kept as .BAK; dir is a DOS path,
    // or a Linux one when it holds a slash.
    bool WriteMenuFile(const std::string& dir, std::string_view name, const std::string& bytes);
    // Writes text to standard output; false when it could not be written.
    bool Print(const std::string& text);
    // The exit status after the machine restarted: 1 (said why) when the restart program
    // failed, else 0.
    int RestartStatus(const dos::RestartResult& restart);

private:
    std::unique_ptr<dos::Machine> machine_;
    dos::Machine* machinePointer_ = nullptr;
    std::FILE* out_;
    TScriptHost host_;
    std::unique_ptr<term::HeadlessDriver> driver_;
    std::unique_ptr<tv::TApplication> application_;
    std::string listDosPath_;
};

}  // namespace app
