#pragma once

// One printout on its way to the printer LPT1. Rows are collected and handed to the
// machine's printer as one job when the printout closes, so a spooler sees one document
// and a printer that is not ready is asked about once, with the framework's critical-error
// box (Retry and Cancel). Nothing here looks at what is printed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace dos {
class Machine;
}

namespace print {

// Whether to try a job again that the printer did not take (dosError says why).
using TPrinterRetry = std::function<bool(uint16_t dosError)>;

// Retry or Cancel in the critical-error box ("Printer not ready" and its kin).
bool AskPrinterRetry(uint16_t dosError);

class TPrintJob {
public:
    // printedAt is the print time as the header shows it (date, ", ", time).
    TPrintJob(dos::Machine& machine, std::string printedAt, TPrinterRetry askRetry = AskPrinterRetry);
    // Closes the job if nobody did.
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    const std::string& PrintedAt() const { return printedAt_; }

    void Write(std::string_view bytes);
    // The row and a line end (CR LF).
    void WriteRow(std::string_view row);

    // Hands the job to the printer, again for as long as the printer fails and the user
    // chooses Retry. True when the printer took it; a job is handed over once, later
    // calls answer the first one's result.
    bool Close();

private:
    dos::Machine& machine_;
    std::string printedAt_;
    TPrinterRetry askRetry_;
    std::string text_;
    bool closed_ = false;
    bool printed_ = false;
};

}  // namespace print
