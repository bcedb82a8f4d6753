// Pasting into an editor on the headless terminal, through the real decoder and the real
// message box: a paste is one operation, so one that does not fit gets one message, and the
// rest of it neither repeats the failure nor answers the box.
#include <gtest/gtest.h>

#include <string>

#include "../tv/test_app.h"
#include "editor/editor.h"
#include "editor/std_editor_dialog.h"
#include "tv/desk_top.h"
#include "tv/window.h"

using namespace editor;

namespace {

int NoRoomMessages = 0;

uint16_t CountingDialog(const TEditorPrompt& prompt) {
    if (PromptCode(prompt) == edOutOfMemory) ++NoRoomMessages;
    return StdEditorDialog(prompt);
}

class PasteTest : public ::testing::Test {
protected:
    void SetUp() override {
        NoRoomMessages = 0;
        EditorDialog = CountingDialog;
        auto window = std::make_unique<tv::TWindow>(tv::TRect(0, 0, 60, 15), "PASTE.TXT", tv::wnNoNumber);
        auto editor = std::make_unique<TEditor>(tv::TRect(1, 1, 59, 14), nullptr, nullptr, nullptr, 64);
        editor->CanUndo = false;
        Editor = window->Insert(std::move(editor));
        tv::DeskTop->Insert(std::move(window));
        h.Process();
    }
    void TearDown() override { EditorDialog = DefEditorDialog; }

    static std::string Paste(const std::string& text) { return "\x1b[200~" + text + "\x1b[201~"; }

    tvtest::TestHarness<> h{80, 25};
    TEditor* Editor = nullptr;
};

// Lines with blanks and line ends, which would press the box's OK button if they reached it.
std::string LongText(std::size_t size) {
    std::string text;
    for (int line = 0; text.size() < size; ++line) text += "SET LINE" + std::to_string(line) + " = some text\r\n";
    text.resize(size);
    return text;
}

TEST_F(PasteTest, APasteThatDoesNotFitGetsOneMessage) {
    const std::string text = LongText(100000);
    h.Driver().PushBytes(Paste(text));
    h.Process();
    EXPECT_EQ(NoRoomMessages, 1);
    // The message waited for the user (the harness closed it when the script ran out).
    EXPECT_EQ(h.App().DryRuns, 1);
    EXPECT_EQ(Editor->BufLen, 64);
    EXPECT_EQ(Editor->Text().substr(0, 20), text.substr(0, 20));
}

TEST_F(PasteTest, KeysAfterTheDroppedPasteAndTheNextPasteCountAgain) {
    h.Driver().PushBytes(Paste(LongText(3000)));
    h.Process();
    // Typed after the paste: room for one character, which arrives.
    h.Driver().PushKey(tv::kbBack);
    h.Driver().PushText("z");
    h.Process();
    EXPECT_EQ(Editor->Text().back(), 'z');
    h.Driver().PushBytes(Paste(LongText(500)));
    h.Process();
    EXPECT_EQ(NoRoomMessages, 2);
}

TEST_F(PasteTest, APasteThatFitsIsTakenWhole) {
    h.Driver().PushBytes(Paste("abc def"));
    h.Process();
    EXPECT_EQ(Editor->Text(), "abc def");
    EXPECT_EQ(NoRoomMessages, 0);
}

}  // namespace
