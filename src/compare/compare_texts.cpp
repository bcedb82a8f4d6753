/*
 * Compares two texts and produces one merged text together with a run table that tells which
 * stretches are common and which belong to one text. Both entry points check the sizes, copy the
 * texts into a TCompareWork, mark the common blocks and then let MergeTexts write through a
 * TRunEmitter. CompareBytes returns the outcome as a value, while CompareTexts fills a window
 * through its target and passes failures to the reporter.
 */
#include "compare/compare_texts.h"

#include <algorithm>

#include "compare/compare_work.h"
#include "compare/run_emitter.h"
#include "compare/run_table.h"
#include "dos/allocation.h"

namespace compare {

namespace {

const uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// The working blocks with the common blocks marked; null when memory was short.
std::unique_ptr<TCompareWork> FindBlocks(const uint8_t* text1, std::size_t len1, const uint8_t* text2,
                                         std::size_t len2) {
    auto work = dos::SafeNew<TCompareWork>(text1, len1, text2, len2);
    // The object can exist although one of its own blocks could not be allocated, so both are
    // tested.
    if (!work || !work->Ready()) return nullptr;
    return work;
}

// The index has to be built before MatchBlocks looks up candidates in it. The merge reads just the
// marks and the text copies, so ReleaseNext can follow at once.
void Search(TCompareWork& work) {
    work.BuildCharIndex();
    work.MatchBlocks(0, work.Len1(), 0, work.Len2(), SearchLimit);
    work.ReleaseNext();
}

std::string_view CutName(std::string_view name) { return name.substr(0, std::min(name.size(), MaxCompareName)); }

}  // namespace

std::size_t RunTableLimitFor(std::size_t len1, std::size_t len2) { return std::max(len1, len2) + RunBufExtra; }

std::size_t RunBufSizeFor(std::size_t len1, std::size_t len2) { return RunTableLimitFor(len1, len2) + RunBufSlack; }

TComparison CompareBytes(std::string_view text1, std::string_view text2) {
    TComparison result;
    // Checked before the work is built, because the work keeps both lengths in 16 bits.
    if (text1.size() > MaxCompareSize || text2.size() > MaxCompareSize) {
        result.Status = CompareStatus::TooLarge;
        return result;
    }
    auto work = FindBlocks(Bytes(text1), text1.size(), Bytes(text2), text2.size());
    if (!work) {
        result.Status = CompareStatus::NoMemory;
        return result;
    }
    Search(*work);
    result.RunBufSize = RunBufSizeFor(text1.size(), text2.size());
    std::vector<uint8_t> runBuf(result.RunBufSize);
    TRunEmitter emitter(runBuf.data(), RunTableLimitFor(text1.size(), text2.size()), work->MergedText());
    // A merge that stops early still leaves the text and runs written so far in the result.
    if (!work->MergeTexts(emitter)) result.Status = CompareStatus::TooDifferent;
    result.Merged.assign(reinterpret_cast<const char*>(work->MergedText()), emitter.TextLength());
    runBuf.resize(emitter.RunLength());
    result.Runs = std::move(runBuf);
    return result;
}

void CompareTexts(TTextBlock& text1, TTextBlock& text2, std::size_t len1, std::size_t len2, std::string_view name1,
                  std::string_view name2, TCompareWindowMaker& windows, TCompareReporter& reporter) {
    if (len1 > MaxCompareSize || len2 > MaxCompareSize) {
        text1.reset();
        text2.reset();
        reporter.Error(msgTooLarge, true);
        return;
    }
    // A length without its block means the caller's allocation failed.
    const bool blocksHeld = (len1 == 0 || text1) && (len2 == 0 || text2);
    std::unique_ptr<TCompareWork> work;
    if (blocksHeld) work = FindBlocks(text1.get(), len1, text2.get(), len2);
    // The work holds its own copies, so the caller's blocks are given up before the search and the
    // window need memory.
    text1.reset();
    text2.reset();
    if (!work) {
        reporter.Error(msgNoMemory, true);
        return;
    }

    reporter.BeginWork();
    Search(*work);
    const std::size_t runBufSize = RunBufSizeFor(len1, len2);
    std::unique_ptr<TCompareTarget> target =
        windows.OpenCompareWindow(CutName(name1), CutName(name2), static_cast<uint16_t>(runBufSize));
    if (target) {
        if (target->RunBuffer() == nullptr) {
            reporter.Error(msgNoMemory, true);
            target->Discard();
        } else {
            TRunEmitter emitter(target->RunBuffer(), RunTableLimitFor(len1, len2), work->MergedText());
            const bool complete = work->MergeTexts(emitter);
            // One insertion for the whole text: the editor counts its lines once.
            if (emitter.TextLength() > 0) target->InsertText(work->MergedText(), emitter.TextLength());
            if (!complete) reporter.Error(msgTooDifferent, false);
            target->Present();
        }
    }
    // Also reached when no window was opened or it was discarded, so that BeginWork is matched.
    reporter.EndWork();
}

}  // namespace compare
