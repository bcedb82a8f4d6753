// The hand-over from the comparison to a compare window on the desktop.

#include "compare/desktop_compare_window_maker.h"

#include "compare/compare_editor.h"
#include "compare/compare_window.h"
#include "compare/open_compare_window.h"
#include "tv/group.h"

namespace compare {

namespace {

class TCompareWindowTarget : public TCompareTarget {
public:
    explicit TCompareWindowTarget(TCompareWindow* window) : window_(window) {
        // The text arrives in many chunks; the editor updates once, when it is shown.
        window_->Editor->Lock();
    }
    // A window the comparison never showed would stay hidden on the desktop for good.
    ~TCompareWindowTarget() override {
        if (!presented_) Discard();
    }
    TCompareWindowTarget(const TCompareWindowTarget&) = delete;
    TCompareWindowTarget& operator=(const TCompareWindowTarget&) = delete;

    uint8_t* RunBuffer() override { return window_ != nullptr ? window_->Editor->RunBuf.get() : nullptr; }

    void InsertText(const uint8_t* text, std::size_t length) override {
        if (window_ != nullptr) window_->Editor->InsertText(text, static_cast<uint32_t>(length), false);
    }

    void Present() override {
        if (window_ == nullptr || presented_) return;
        presented_ = true;
        TCompareEditor* e = window_->Editor;
        e->SetSelect(0, 0, true);
        e->Modified = false;
        e->ScrollTo(0, 0);
        e->Update(editor::ufView);
        e->Unlock();
        window_->Unlock();
        window_->Show();
        window_->Select();
    }

    void Discard() override {
        if (window_ == nullptr) return;
        TCompareWindow* window = window_;
        window_ = nullptr;
        // Destroyed with its editor and run buffer.
        if (window->Owner != nullptr) window->Owner->Delete(window);
    }

private:
    TCompareWindow* window_;
    bool presented_ = false;
};

}  // namespace

std::unique_ptr<TCompareTarget> TDesktopCompareWindowMaker::OpenCompareWindow(std::string_view name1,
                                                                              std::string_view name2,
                                                                              uint16_t runBufSize) {
    TCompareWindow* window = compare::OpenCompareWindow(name1, name2, runBufSize);
    if (window == nullptr) return nullptr;
    return std::make_unique<TCompareWindowTarget>(window);
}

}  // namespace compare
