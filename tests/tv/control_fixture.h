#pragma once

// Fixture for the control tests: an application on the headless terminal with one gray
// dialog on the desktop that the test fills with controls.

#include <gtest/gtest.h>

#include <string>

#include "test_app.h"
#include "tv/app_palettes.h"
#include "tv/controls.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"

namespace tvtest {

// The colour display's attribute of application palette entry n (1-based).
inline uint8_t AppColor(int n) { return tv::cpAppColor[static_cast<size_t>(n - 1)]; }

// Gray dialog entries, as the application palette holds them.
inline uint8_t DialogColor(int n) { return AppColor(31 + n); }

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::TView::GetCommands(savedCommands_);
        dialog_ = tv::DeskTop->Insert(std::make_unique<tv::TDialog>(tv::TRect(0, 0, 60, 20), "Test"));
    }
    void TearDown() override { tv::TView::SetCommands(savedCommands_); }

    // Inserts a control into the dialog and hands it back.
    template <class T>
    T* Add(std::unique_ptr<T> made) {
        T* control = dialog_->Insert(std::move(made));
        // A view inserted into an active group is active too.
        if (dialog_->GetState(tv::sfActive)) control->SetState(tv::sfActive, true);
        return control;
    }
    // Screen position of a cell of a view.
    static tv::TPoint At(const tv::TView* view, int x = 0, int y = 0) { return view->MakeGlobal(tv::TPoint(x, y)); }
    // The row of a view as the screen shows it, from column x, width cells.
    std::string Shown(const tv::TView* view, int x, int y, int width) {
        tv::TPoint p = At(view, x, y);
        return h_.Text(p.X, p.Y, width);
    }
    uint8_t AttrOf(const tv::TView* view, int x, int y = 0) {
        tv::TPoint p = At(view, x, y);
        return h_.Attr(p.X, p.Y);
    }
    uint8_t CharOf(const tv::TView* view, int x, int y = 0) {
        tv::TPoint p = At(view, x, y);
        return h_.Char(p.X, p.Y);
    }
    void ClickOn(const tv::TView* view, int x, int y = 0) {
        tv::TPoint p = At(view, x, y);
        h_.Click(p.X, p.Y);
    }
    void Redraw() {
        dialog_->Redraw();
        h_.App().Present();
    }

    TestHarness<> h_{80, 25};
    tv::TDialog* dialog_ = nullptr;

private:
    tv::TCommandSet savedCommands_;
};

}  // namespace tvtest
