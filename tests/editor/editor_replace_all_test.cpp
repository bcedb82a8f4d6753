// Replace all in one pass against the walk from occurrence to occurrence (the same run with a
// prompt that always answers Yes): on random texts, strings, options, views and blocks the
// editor ends in the same state, undo included.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "editor/editor.h"
#include "editor_fixture.h"

using namespace editor;

namespace {

int OutOfMemoryMessages = 0;

uint16_t AlwaysYes(const TEditorPrompt& prompt) {
    const int dialog = PromptCode(prompt);
    if (dialog == edOutOfMemory) ++OutOfMemoryMessages;
    return dialog == edReplacePrompt ? tv::cmYes : tv::cmCancel;
}

struct TRun {
    std::string Text;
    std::string Typed;  // typed at the cursor first, so an undo run is open
    uint16_t Cursor = 0;
    bool FromStart = false;
    uint16_t Options = 0;
    std::string Find;
    std::string Replace;
    bool CanUndo = true;
    int Block = 0;  // 0: fixed block of FixedSize, else the resizable step
    uint16_t FixedSize = 1024;
    tv::TRect Bounds{0, 0, 80, 20};
    tv::TPoint Scroll;
};

std::unique_ptr<TEditor> Make(const TRun& s) {
    std::unique_ptr<TEditor> e;
    if (s.Block == 0)
        e = std::make_unique<TEditor>(s.Bounds, nullptr, nullptr, nullptr, s.FixedSize);
    else
        e = std::make_unique<edtest::ResizableEditor>(static_cast<uint16_t>(s.Block), s.Bounds);
    edtest::Load(*e, s.Text);
    e->CanUndo = s.CanUndo;
    e->SetSelect(s.Cursor, s.Cursor, false);
    e->ScrollTo(s.Scroll.X, s.Scroll.Y);
    if (!s.Typed.empty()) edtest::Type(*e, s.Typed);
    return e;
}

// Everything the run may change, undo bytes included.
std::string State(const TEditor& e) {
    std::string undo(reinterpret_cast<const char*>(e.Buffer) + e.CurPtr + e.GapLen - e.DelCount, e.DelCount);
    return e.Text() + "|cur " + std::to_string(e.CurPtr) + " sel " + std::to_string(e.SelStart) + "-" +
           std::to_string(e.SelEnd) + " pos " + std::to_string(e.CurPos.X) + "," + std::to_string(e.CurPos.Y) +
           " delta " + std::to_string(e.Delta.X) + "," + std::to_string(e.Delta.Y) + " lines " +
           std::to_string(e.Limit.Y) + " draw " + std::to_string(e.DrawLine) + "@" + std::to_string(e.DrawPtr) +
           " undo " + std::to_string(e.DelCount) + "/" + std::to_string(e.InsCount) + " [" + undo + "] size " +
           std::to_string(e.BufSize) + " len " + std::to_string(e.BufLen) + (e.Modified ? " modified" : "");
}

// The state after the run and after an Undo, and the out-of-memory messages shown.
std::string ReplaceAll(const TRun& s, bool prompt) {
    auto e = Make(s);
    FindStr = s.Find;
    ReplaceStr = s.Replace;
    EditorFlags = static_cast<uint16_t>(efDoReplace | efReplaceAll | s.Options | (prompt ? efPromptOnReplace : 0));
    OutOfMemoryMessages = 0;
    e->DoSearchReplace(s.FromStart ? 0 : e->CurPtr);
    std::string state = State(*e) + " messages " + std::to_string(OutOfMemoryMessages);
    e->Undo();
    return state + "\nafter undo: " + State(*e);
}

class ReplaceAllTest : public ::testing::Test {
protected:
    void SetUp() override {
        findStr_ = FindStr;
        replaceStr_ = ReplaceStr;
        flags_ = EditorFlags;
        EditorDialog = AlwaysYes;
    }
    void TearDown() override {
        FindStr = findStr_;
        ReplaceStr = replaceStr_;
        EditorFlags = flags_;
        EditorDialog = DefEditorDialog;
    }
    std::string findStr_, replaceStr_;
    uint16_t flags_ = 0;
};

std::string RandomOver(std::mt19937& random, std::string_view alphabet, std::size_t size) {
    std::string text(size, '\0');
    for (char& ch : text) ch = alphabet[random() % alphabet.size()];
    return text;
}

TEST_F(ReplaceAllTest, OnePassEndsAsTheWalkDoes) {
    const std::string alphabets[] = {"ab", "aA b", "ab\r\n", "a\tb_ \r\n", "xyz.Z\r"};
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        std::mt19937 random(seed);
        TRun s;
        const std::string& alphabet = alphabets[seed % 5];
        s.Text = RandomOver(random, alphabet, random() % 400);
        s.Find = RandomOver(random, alphabet, 1 + random() % 3);
        s.Replace = RandomOver(random, alphabet + "Q", random() % 5);
        s.Cursor = static_cast<uint16_t>(s.Text.empty() ? 0 : random() % (s.Text.size() + 1));
        s.FromStart = random() % 2 == 0;
        if (random() % 4 == 0) s.Typed = RandomOver(random, alphabet, 1 + random() % 3);
        s.Options =
            static_cast<uint16_t>((random() % 2 ? efCaseSensitive : 0) | (random() % 3 == 0 ? efWholeWordsOnly : 0));
        s.CanUndo = random() % 3 != 0;
        s.Block = std::array<int, 3>{0, 512, 4096}[random() % 3];
        // A fixed block just too small for some runs.
        s.FixedSize = static_cast<uint16_t>(s.Text.size() + s.Typed.size() + random() % 40);
        const int width = 4 + static_cast<int>(random() % 70);
        const int height = 1 + static_cast<int>(random() % 15);
        s.Bounds = tv::TRect(0, 0, width, height);
        s.Scroll = tv::TPoint(static_cast<int>(random() % 30), static_cast<int>(random() % 30));
        ASSERT_EQ(ReplaceAll(s, false), ReplaceAll(s, true)) << "seed " << seed;
    }
}

TEST_F(ReplaceAllTest, ARunThatFillsTheLargestTextStopsWhereTheWalkStops) {
    // With undo on each replacement must leave room for the occurrence it replaces.
    for (bool canUndo : {true, false}) {
        TRun s;
        s.Text = std::string(65000, 'a');
        for (std::size_t k = 0; k < s.Text.size(); k += 97) s.Text[k] = '\r';
        s.Find = "\r";
        s.Replace = "\r\n";
        s.FromStart = true;
        s.CanUndo = canUndo;
        s.Block = 4096;
        const std::string fast = ReplaceAll(s, false);
        ASSERT_EQ(fast, ReplaceAll(s, true));
        EXPECT_NE(fast.find("messages 1"), std::string::npos);
    }
}

}  // namespace
