/*
 * Implements the comparison's reporter, target and window maker so that tests can read its calls
 * back as plain data. The maker owns one TWindowRecord and gives each target a reference to it, so
 * the record stays readable after the comparison has destroyed the target, but the maker must
 * outlive the target. A second opening replaces the names and the run buffer and leaves the text,
 * chunks and flags as they were, so each comparison needs a fresh maker.
 */
#pragma once

// Recording stand-ins for what the comparison talks to: the user's messages and the
// compare window.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compare/compare_reporter.h"
#include "compare/compare_target.h"
#include "compare/run_table.h"

namespace comparetest {

struct TMessage {
    std::string Text;
    bool Centred = false;
    bool operator==(const TMessage&) const = default;
};

// Everything shown, in order; "[busy]" and "[done]" stand for the "Information" box.
class TRecordingReporter : public compare::TCompareReporter {
public:
    void Error(std::string_view text, bool centred) override {
        Messages.push_back({std::string(text), centred});
        Log.push_back(std::string(text));
    }
    void BeginWork() override { Log.push_back("[busy]"); }
    void EndWork() override { Log.push_back("[done]"); }

    std::vector<TMessage> Messages;
    // Keeps errors and work marks in one sequence, which shows whether an error came before,
    // inside or after the busy period. Messages has no marks but keeps the centring.
    std::vector<std::string> Log;
};

// What the window received; it outlives the handle given to the comparison.
struct TWindowRecord {
    std::string Name1;
    std::string Name2;
    uint16_t RunBufSize = 0;
    std::vector<uint8_t> RunBuf;  // with guard bytes behind RunBufSize
    std::string Text;
    // The length of each InsertText call, since Text alone cannot show how the merge was split.
    std::vector<std::size_t> Chunks;
    // Two separate flags, so a test can also tell when neither or both of the calls were made.
    bool Presented = false;
    bool Discarded = false;
};

constexpr uint8_t GuardByte = 0xEE;
constexpr std::size_t GuardBytes = 64;

class TFakeTarget : public compare::TCompareTarget {
public:
    TFakeTarget(TWindowRecord& record, bool hasRunBuffer) : record_(record), hasRunBuffer_(hasRunBuffer) {}
    uint8_t* RunBuffer() override { return hasRunBuffer_ ? record_.RunBuf.data() : nullptr; }
    void InsertText(const uint8_t* text, std::size_t length) override {
        record_.Chunks.push_back(length);
        record_.Text.append(reinterpret_cast<const char*>(text), length);
    }
    void Present() override { record_.Presented = true; }
    void Discard() override { record_.Discarded = true; }

private:
    TWindowRecord& record_;
    bool hasRunBuffer_;
};

class TFakeWindowMaker : public compare::TCompareWindowMaker {
public:
    std::unique_ptr<compare::TCompareTarget> OpenCompareWindow(std::string_view name1, std::string_view name2,
                                                               uint16_t runBufSize) override {
        // Counted before the refusal, so a failed opening counts as an attempt.
        ++Opened;
        if (!CanOpen) return nullptr;
        Window.Name1 = name1;
        Window.Name2 = name2;
        Window.RunBufSize = runBufSize;
        // The whole buffer gets the guard value, so entries the merge did not write are
        // recognisable too. For a size of 100 it holds 164 bytes, with the guard at 100 to 163.
        Window.RunBuf.assign(runBufSize + GuardBytes, GuardByte);
        return std::make_unique<TFakeTarget>(Window, HasRunBuffer);
    }

    // True as well before any window was opened, when the buffer is empty.
    bool GuardIntact() const {
        for (std::size_t k = Window.RunBufSize; k < Window.RunBuf.size(); ++k) {
            if (Window.RunBuf[k] != GuardByte) return false;
        }
        return true;
    }

    bool CanOpen = true;
    bool HasRunBuffer = true;
    int Opened = 0;
    TWindowRecord Window;
};

}  // namespace comparetest
