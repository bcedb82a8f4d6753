/*
 * Stores an environment window in a memory stream and reads it back, once with a machine context
 * on the stream and once without. The text is not carried over: a restored window fills its editor
 * from the machine found through the stream's context, and without one it stays empty and the
 * application refuses it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commands/commands.h"
#include "editor/editor_windows.h"
#include "editor/machine_context.h"
#include "environment_window_fixture.h"
#include "tv/dialog.h"
#include "tv/keys.h"
#include "tv/memory_stream.h"

namespace {

using envtable::TEnvironmentWindow;

class EnvironmentStreamTest : public envtest::EnvironmentWindowTest {
protected:
    void SetUp() override {
        EnvironmentWindowTest::SetUp();
        tv::RegisterViews();
        tv::RegisterWindows();
        editor::RegisterEditors();
        editor::RegisterEditorWindows();
        // The stream can rebuild an object only from a registered type, so the registrations come
        // before the first Put or GetAs.
        envtable::RegisterEnvironmentWindow();
    }

    // A window of this run, edited, in its stream image.
    void StoreWindow(tv::TMemoryStream& s) {
        auto window = std::make_unique<TEnvironmentWindow>(tv::TRect(0, 0, 60, 10), *Machine);
        // This text must not reappear after loading; it tells a refilled editor from a stored one.
        Edit(window.get(), "STORED=never");
        s.Put(window.get());
        s.Seek(0);
    }
};

TEST_F(EnvironmentStreamTest, RestoredWindowShowsTheEnvironmentOfTheNewRun) {
    StartWithEnvironment("OLD=1\n");
    tv::TMemoryStream s;
    StoreWindow(s);
    ASSERT_GE(s.Data().size(), 2u);
    // The image begins with the type number, low byte first.
    EXPECT_EQ(s.Data()[0] | (s.Data()[1] << 8), envtable::otEnvironmentWindow);

    StartWithEnvironment("NEW=2\nPATH=C:\\DOS\n");
    // Made after the restart, so that it refers to the new machine.
    editor::TBareMachineContext context(*Machine);
    s.Context = &context;
    std::unique_ptr<TEnvironmentWindow> back = s.GetAs<TEnvironmentWindow>();
    ASSERT_TRUE(s.Ok());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Editor, nullptr);
    EXPECT_EQ(back->StreamType(), envtable::otEnvironmentWindow);
    EXPECT_EQ(back->Title, "Environment table");
    EXPECT_EQ(back->HelpCtx, commands::hcEnvironmentWindow);
    EXPECT_EQ(back->Editor->Text(), "NEW=2\r\nPATH=C:\\DOS");
    EXPECT_FALSE(back->Editor->Modified);

    // On the desktop it is the environment window: found, and closed by Esc without a question.
    ASSERT_NE(tv::Application->InsertWindow(std::move(back)), nullptr);
    ASSERT_NE(Found(), nullptr);
    AnswerBoxes({});
    h_.Press(tv::kbEsc);
    EXPECT_TRUE(AllAnswered());
    EXPECT_EQ(Found(), nullptr);
}

TEST_F(EnvironmentStreamTest, RestoredWindowWithoutAMachineIsRefused) {
    tv::TMemoryStream s;
    StoreWindow(s);
    std::unique_ptr<TEnvironmentWindow> back = s.GetAs<TEnvironmentWindow>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Editor->Text(), "");
    // The window loads as an object, but inserting it yields null.
    EXPECT_EQ(tv::Application->InsertWindow(std::move(back)), nullptr);
    EXPECT_EQ(Found(), nullptr);
}

}  // namespace
