/*
 * Collects printer text in memory and hands it to the machine in one piece at Close, which the
 * destructor also calls, so a job dropped early still prints.
 */
#include "print/print_job.h"

#include <utility>

#include "dos/dos_error.h"
#include "dos/machine.h"
#include "tv/message_box.h"

namespace print {

bool AskPrinterRetry(uint16_t dosError) { return tv::CriticalErrorBox(tv::PrinterErrorText(dosError)); }

TPrintJob::TPrintJob(dos::Machine& machine, std::string printedAt, TPrinterRetry askRetry)
    : machine_(machine), printedAt_(std::move(printedAt)), askRetry_(std::move(askRetry)) {}

TPrintJob::~TPrintJob() { Close(); }

void TPrintJob::Write(std::string_view bytes) { text_.append(bytes); }

void TPrintJob::WriteRow(std::string_view row) {
    text_.append(row);
    text_.append("\r\n");
}

bool TPrintJob::Close() {
    if (closed_) return printed_;
    closed_ = true;
    for (;;) {
        const uint16_t error = machine_.Print(text_);
        if (error == dos::deSuccess) {
            printed_ = true;
            break;
        }
        // A retry sends the whole text again from its first byte; without a retry callback the
        // first error ends the job.
        if (!askRetry_ || !askRetry_(error)) break;
    }
    text_.clear();
    return printed_;
}

}  // namespace print
