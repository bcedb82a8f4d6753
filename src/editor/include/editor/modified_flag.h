#pragma once

#include <cstdint>

namespace editor {

// An editor's "unsaved changes" flag. It reads and assigns as a bool; every change of any such
// flag in the program is counted, so that a list of thousands of editors can tell whether one
// of them may have changed without asking each.
class TModifiedFlag {
public:
    TModifiedFlag() = default;
    TModifiedFlag(const TModifiedFlag&) = delete;
    TModifiedFlag& operator=(const TModifiedFlag&) = delete;
    ~TModifiedFlag() {
        if (value_) ++Changes;
    }

    TModifiedFlag& operator=(bool value) {
        if (value != value_) {
            value_ = value;
            ++Changes;
        }
        return *this;
    }
    operator bool() const { return value_; }

    // Raised on every change of a flag, and when a set flag goes away with its editor.
    static inline uint64_t Changes = 0;

private:
    bool value_ = false;
};

}  // namespace editor
