/*
 * Sets the stage for configuration tests: it registers the stream types, starts an application on
 * an 80 by 25 screen and creates an empty list. Add fills that list with configurations whose
 * windows stand on the application's desktop. The teardown runs the other way, the list before the
 * application.
 */
#pragma once

// A temporary machine, a recording host and an application on the headless terminal whose
// desktop receives the configurations' windows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "../tv/test_app.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "editor/edit_window.h"
#include "editor/editor.h"
#include "editor/editor_windows.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store_fixture.h"
#include "tv/collection.h"
#include "tv/memory_stream.h"
#include "tv/program.h"
#include "tv/stream.h"
#include "tv/string_collection.h"
#include "tv/view.h"

namespace store::testing {

class ConfigTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        tv::RegisterCollections();
        tv::RegisterViews();
        tv::RegisterWindows();
        editor::RegisterEditors();
        editor::RegisterEditorWindows();
        RegisterConfigurations();
        h = std::make_unique<tvtest::TestHarness<>>(80, 25);
        ConfigList = std::make_unique<TConfigList>();
    }
    void TearDown() override {
        // Disposing a configuration takes its windows off the desktop, so the list has to go while
        // the application still exists. CurrentConfig must not outlast the list it points into.
        ConfigList.reset();
        CurrentConfig = nullptr;
        h.reset();
        StoreTest::TearDown();
    }

    // A configuration with both windows (hidden) and the two texts typed in.
    TConfiguration* Add(std::string_view name, std::string_view autoexec = "", std::string_view config = "") {
        auto owned =
            std::make_unique<TConfiguration>(name, "comment of " + std::string(name), "01/02/2024", "03:04:05");
        // Taken before the move, which leaves owned empty; the pointer is good only while the list
        // keeps the configuration.
        TConfiguration* added = owned.get();
        ConfigList->Insert(std::move(owned));
        OpenConfigWindows(Host, *added, false);
        SetText(*added->AutoexecWindow->Editor, autoexec);
        SetText(*added->ConfigWindow->Editor, config);
        return added;
    }

    static void SetText(editor::TConfigEditor& editor, std::string_view text) {
        // A string_view need not end in a zero byte, so the length goes along.
        editor.InsertText(text.data(), static_cast<uint32_t>(text.size()), false);
    }

    static std::string TextOf(const editor::TConfigEditWindow* window) { return window->Editor->Text(); }

    std::unique_ptr<tvtest::TestHarness<>> h;
};

}  // namespace store::testing
