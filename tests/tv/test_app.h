#pragma once

// Test fixture for the framework: an application on the headless terminal, with keys and
// mouse scripted in and the screen read back.
//
//   tvtest::TestHarness<> h(80, 25);          // TestApp on an 80 x 25 terminal
//   h.App().DeskTop...                        // or tv::DeskTop
//   h.Press(tv::kbF6);                        // key in, handled, frame out
//   EXPECT_EQ(h.Row(0).substr(0, 5), "Hello");
//
// Your own application type derives from tvtest::TestAppT<Base> (Base derives from
// tv::TApplication) and is passed as the template argument. Scripted input is handled
// like the main loop would: Process() fetches and dispatches until the script is empty.
// A loop nested inside an event (a modal dialog, a drag, a menu) that runs out of input
// first calls WhileWaiting (if set; it may push more input), and when still nothing is
// scripted it ends the innermost modal view with cmCancel, or else (a drag) feeds it an
// Esc and a mouse release; DryRuns counts those rescues.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "term/headless_driver.h"
#include "tv/application.h"
#include "tv/frame.h"
#include "tv/group.h"

// Readable points and rectangles in test failures.
namespace tv {
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << "," << p.Y << ")"; }
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.A.X << "," << r.A.Y << ")-(" << r.B.X << "," << r.B.Y << ")";
}
}  // namespace tv

namespace tvtest {

template <class Base = tv::TApplication>
class TestAppT : public Base {
public:
    explicit TestAppT(term::HeadlessDriver& driver) : Base(driver), Headless(driver) {}

    void GetEvent(tv::TEvent& event) override {
        ++fetchDepth_;
        Base::GetEvent(event);
        --fetchDepth_;
    }

    void Idle() override {
        Base::Idle();
        // The harness's own fetch waits for nothing; a fetch nested in handling does.
        if (!Stepping || (OuterFetch && fetchDepth_ <= 1)) return;
        // The loop shows the frame after its idle work, then waits: that frame is what the
        // user sees while acting.
        if (WhileWaiting) {
            this->Present();
            WhileWaiting();
        }
        if (Headless.PendingEvents() > 0 || this->PendingEventCount() > 0) return;
        ++DryRuns;
        if (DryRuns > 1000) {
            std::fprintf(stderr, "tvtest: a nested loop keeps waiting for input\n");
            std::abort();
        }
        tv::TView* modal = this->ModalView();
        if (modal != nullptr && modal != this) {
            modal->EndModal(tv::cmCancel);
            return;
        }
        this->PutEvent(tv::TEvent::Key(tv::kbEsc));
        tv::TEvent up;
        up.What = tv::evMouseUp;
        this->PutEvent(up);
    }

    term::HeadlessDriver& Headless;
    std::function<void()> WhileWaiting;
    int DryRuns = 0;
    bool Stepping = false;
    bool OuterFetch = false;

private:
    int fetchDepth_ = 0;
};

using TestApp = TestAppT<>;

template <class TApp = TestApp>
class TestHarness {
public:
    explicit TestHarness(int width = 80, int height = 25, uint16_t screenMode = tv::smCO80) : driver_(width, height) {
        app_ = std::make_unique<TApp>(driver_);
        if (screenMode != tv::smCO80) app_->SetScreenMode(screenMode);
        app_->InitScreen();
        app_->Present();
    }
    ~TestHarness() { app_.reset(); }
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    TApp& App() { return *app_; }
    term::HeadlessDriver& Driver() { return driver_; }

    // Runs body with the program stepping; each time a nested loop (a dialog, a box) waits
    // for input, the frame is shown and the next step runs on it. Afterwards every step must
    // have run and no loop may have waited with nothing scripted. Returns what body returns.
    template <class Body>
    auto RunSteps(const std::vector<std::function<void()>>& steps, Body body) {
        std::size_t next = 0;
        app_->WhileWaiting = [&] {
            if (next >= steps.size()) return;
            app_->Present();
            steps[next++]();
        };
        const auto finish = [&] {
            app_->Stepping = false;
            app_->WhileWaiting = nullptr;
            app_->Present();
            EXPECT_EQ(next, steps.size()) << "fewer waits for input than steps";
            EXPECT_EQ(app_->DryRuns, 0) << "a loop waited with nothing scripted";
        };
        app_->Stepping = true;
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            finish();
        } else {
            auto result = body();
            finish();
            return result;
        }
    }

    // Handles every scripted event as the main loop would, then shows the frame. Returns
    // the command that ended the program's loop (cmQuit when a quit was accepted), else 0.
    uint16_t Process() {
        app_->Stepping = true;
        uint16_t ended = 0;
        for (;;) {
            tv::TEvent event;
            app_->OuterFetch = true;
            app_->GetEvent(event);
            app_->OuterFetch = false;
            if (event.What == tv::evNothing && driver_.PendingEvents() == 0 && app_->PendingEventCount() == 0) break;
            app_->HandleEvent(event);
            if (app_->EndState != 0) {
                if (app_->Valid(app_->EndState)) ended = app_->EndState;
                app_->EndState = 0;
            }
        }
        app_->Stepping = false;
        app_->Present();
        return ended;
    }

    uint16_t Press(uint16_t keyCode, uint8_t shift = 0) {
        driver_.PushKey(keyCode, shift);
        return Process();
    }
    uint16_t Type(std::string_view cp437) {
        driver_.PushText(cp437);
        return Process();
    }
    uint16_t Click(int x, int y) {
        driver_.PushClick(x, y);
        return Process();
    }
    // Queues an event for the program itself (before any terminal input) and processes it.
    uint16_t Send(const tv::TEvent& event) {
        app_->PutEvent(event);
        return Process();
    }
    uint16_t Command(uint16_t command) { return Send(tv::TEvent::Command(command)); }

    // The last frame shown.
    std::string Row(int y) const { return driver_.RowText(y); }
    std::string Text(int x, int y, int width, int height = 1) const { return driver_.Text(x, y, width, height); }
    uint8_t Char(int x, int y) const { return driver_.CharAt(x, y); }
    uint8_t Attr(int x, int y) const { return driver_.AttrAt(x, y); }

private:
    term::HeadlessDriver driver_;
    std::unique_ptr<TApp> app_;
};

// A dialog's controls back to front, which is the order they went in; the frame is not one
// of them.
inline std::vector<tv::TView*> Controls(const tv::TGroup& group) {
    std::vector<tv::TView*> controls;
    for (auto it = group.Subviews().rbegin(); it != group.Subviews().rend(); ++it) {
        if (dynamic_cast<tv::TFrame*>(*it) == nullptr) controls.push_back(*it);
    }
    return controls;
}

}  // namespace tvtest
