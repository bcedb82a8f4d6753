#pragma once

// Editor windows on the headless screen over a temporary machine folder, with a scripted
// editor dialog hook that records every question and answers from a queue.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "../dos/machine_fixture.h"
#include "../tv/test_app.h"
#include "editor/edit_window.h"
#include "editor/editor.h"
#include "editor/editor_dialog.h"
#include "editor/file_editor.h"
#include "tv/command_set.h"

namespace edtest {

struct DialogCall {
    int Code = 0;
    std::string Name;  // the file name for the codes that take one
};

// The hook's script: the answers in order (commands::cmCancel when they have run out) and, for
// edSaveAs, the names the user "types".
struct DialogScript {
    std::vector<DialogCall> Calls;
    std::deque<uint16_t> Answers;
    std::deque<std::string> SaveAsNames;
};

inline DialogScript& Script() {
    static DialogScript script;
    return script;
}

// The file name a prompt carries; empty for the prompts without one.
inline std::string NameOf(const editor::TEditorPrompt& prompt) {
    return std::visit(
        [](const auto& record) -> std::string {
            if constexpr (requires { record.FileName; }) return std::string(record.FileName);
            return {};
        },
        prompt);
}

inline uint16_t ScriptedDialog(const editor::TEditorPrompt& prompt) {
    DialogScript& s = Script();
    s.Calls.push_back({editor::PromptCode(prompt), NameOf(prompt)});
    uint16_t answer = tv::cmCancel;
    if (!s.Answers.empty()) {
        answer = s.Answers.front();
        s.Answers.pop_front();
    }
    const auto* saveAs = std::get_if<editor::TSaveAsPrompt>(&prompt);
    if (saveAs != nullptr && answer != tv::cmCancel && !s.SaveAsNames.empty()) {
        saveAs->FileName = s.SaveAsNames.front();
        s.SaveAsNames.pop_front();
    }
    return answer;
}

class EditWindowTest : public dos::testing::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        tv::TView::GetCommands(savedCommands_);
        Script() = DialogScript{};
        savedFlags_ = editor::EditorFlags;
        editor::EditorDialog = ScriptedDialog;
        editor::Clipboard = nullptr;
    }
    void TearDown() override {
        editor::EditorDialog = editor::DefEditorDialog;
        editor::Clipboard = nullptr;
        editor::EditorFlags = savedFlags_;
        editor::DefAutoIndent = false;
        editor::DefCanUndo = false;
        tv::TView::SetCommands(savedCommands_);
    }

    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const DialogCall& c : Script().Calls) codes.push_back(c.Code);
        return codes;
    }
    std::filesystem::path HostOf(const std::string& relative) const { return DriveC / relative; }
    void Put(const std::string& relative, const std::string& bytes) {
        dos::testing::WriteFile(HostOf(relative), bytes);
    }
    std::string Get(const std::string& relative) const { return dos::testing::ReadFile(HostOf(relative)); }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(HostOf(relative)); }

    // A file editor outside any window.
    std::unique_ptr<editor::TFileEditor> Open(const std::string& name) {
        return std::make_unique<editor::TFileEditor>(tv::TRect(0, 0, 60, 10), nullptr, nullptr, nullptr, name,
                                                     Machine.get());
    }

    tvtest::TestHarness<> h_{80, 25};

private:
    tv::TCommandSet savedCommands_;
    uint16_t savedFlags_ = 0;
};

}  // namespace edtest
