/*
 * Common ground for the Boot/Swap tests, built on StoreTest. A test calls UseConfiguration, fills
 * Boxes.Answers and passes Boxes as the host; the code under test then asks its questions through
 * Ask, and the test compares the recorded boxes. Editor prompts take another path, through the
 * global EditorDialog hook into a shared list. SetUp and TearDown keep that hook and CurrentConfig
 * from carrying over between tests.
 */
#pragma once

// A temporary machine, a store host that answers the questions from a script and records
// every box, the editor dialog hook recorded, and a current configuration whose two windows
// hold the texts a test gives.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "../store/store_fixture.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "editor/editor.h"
#include "editor/editor_dialog.h"
#include "store/config_list.h"
#include "store/configuration.h"
#include "store/setup_options.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace boottest {

struct TBox {
    std::string Text;
    uint16_t Options = 0;
    bool operator==(const TBox&) const = default;
};

// Shows the options in hexadecimal so that the combined flags can be read, then returns the stream
// to decimal for whatever is printed next.
inline void PrintTo(const TBox& box, std::ostream* os) {
    *os << "{\"" << box.Text << "\", 0x" << std::hex << box.Options << std::dec << "}";
}

constexpr uint16_t ErrorOk = tv::mfError | tv::mfOKButton;

// Every box in order; questions take their answers from Answers (Cancel when they run out).
class TScriptedHost : public store::testing::RecordingHost {
public:
    using RecordingHost::RecordingHost;

    // The box is recorded before an answer is sought, so a question nobody scripted still appears
    // in Boxes.
    uint16_t Ask(std::string_view text, uint16_t options) override {
        Boxes.push_back({std::string(text), options});
        if (Answers.empty()) return tv::cmCancel;
        const uint16_t answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    // The base class is called too, so its own handling of errors stays in effect; the copy in
    // Boxes puts errors and questions into one sequence.
    void ErrorBox(std::string_view text) override {
        RecordingHost::ErrorBox(text);
        Boxes.push_back({std::string(text), ErrorOk});
    }

    std::deque<uint16_t> Answers;
    std::vector<TBox> Boxes;
};

struct TEditorDialogCall {
    int Code = 0;
    std::string Name;
    bool operator==(const TEditorDialogCall&) const = default;
};

// The hook is a plain function without access to the fixture, so its calls are kept in a static
// list. Being inline, this function shares one list among all sources that include the header.
inline std::vector<TEditorDialogCall>& EditorDialogCalls() {
    static std::vector<TEditorDialogCall> calls;
    return calls;
}

// The name stays empty for prompts other than create and write errors; each prompt is answered
// with OK.
inline uint16_t RecordingEditorDialog(const editor::TEditorPrompt& prompt) {
    std::string name;
    if (const auto* create = std::get_if<editor::TCreateErrorPrompt>(&prompt)) name = create->FileName;
    if (const auto* write = std::get_if<editor::TWriteErrorPrompt>(&prompt)) name = write->FileName;
    EditorDialogCalls().push_back({editor::PromptCode(prompt), name});
    return tv::cmOK;
}

class BootTest : public store::testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        EditorDialogCalls().clear();
        editor::EditorDialog = RecordingEditorDialog;
        store::CurrentConfig = nullptr;
    }
    // CurrentConfig is cleared before the configuration it points to is destroyed, so it never
    // refers to a dead object here.
    void TearDown() override {
        store::CurrentConfig = nullptr;
        Config.reset();
        editor::EditorDialog = editor::DefEditorDialog;
        StoreTest::TearDown();
    }

    // The current configuration with these texts; each editor's cursor (and so its gap)
    // at the given position, or at the end of the text.
    void UseConfiguration(const std::string& name, const std::string& autoexec, const std::string& config,
                          std::size_t autoexecCursor = std::string::npos,
                          std::size_t configCursor = std::string::npos) {
        Config = std::make_unique<store::TConfiguration>(name, "", "01/02/2024", "10:00:00");
        Config->AutoexecWindow = MakeWindow(editor::ConfigWindowTitle(name, true), autoexec, autoexecCursor);
        Config->ConfigWindow = MakeWindow(editor::ConfigWindowTitle(name, false), config, configCursor);
        // Made current last, when both windows are in place. Config remains the owner, and a
        // second call in the same test replaces the earlier configuration.
        store::CurrentConfig = Config.get();
    }

    // Valid only after UseConfiguration, as Config is empty until then.
    editor::TConfigEditor& AutoexecEditor() { return *Config->AutoexecWindow->Editor; }
    editor::TConfigEditor& ConfigEditor() { return *Config->ConfigWindow->Editor; }

    std::string ReadC(const std::string& name) const { return dos::testing::ReadFile(DriveC / name); }
    void WriteC(const std::string& name, const std::string& bytes) { dos::testing::WriteFile(DriveC / name, bytes); }
    bool ExistsC(const std::string& name) const { return std::filesystem::exists(DriveC / name); }

    store::TSetupOptions Options;
    TScriptedHost Boxes{Current};
    std::unique_ptr<store::TConfiguration> Config;

private:
    static editor::TConfigEditWindow* MakeWindow(const std::string& title, const std::string& text,
                                                 std::size_t cursor) {
        auto* window = new editor::TConfigEditWindow(tv::TRect(0, 0, 60, 12), title);
        editor::TConfigEditor& editor = *window->Editor;
        editor.InsertText(text.data(), static_cast<uint32_t>(text.size()), false);
        // Positions are passed as 16-bit values, so a cursor must not exceed 65535.
        if (cursor != std::string::npos) editor.SetCurPtr(static_cast<uint16_t>(cursor), 0);
        // Filling in the text must not count as a user's edit; tests start from an editor marked
        // as unmodified.
        editor.Modified = false;
        return window;
    }
};

}  // namespace boottest
