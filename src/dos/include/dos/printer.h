#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// The printer LPT1. Print hands over one finished job and answers 0 or a DOS error code
// (deNotReady when nothing can take the text).
class Printer {
public:
    virtual ~Printer() = default;
    virtual uint16_t Print(std::string_view text) = 0;
};

// Appends every job to a host file (or device).
class FilePrinter final : public Printer {
public:
    explicit FilePrinter(std::string hostFile);
    uint16_t Print(std::string_view text) override;

private:
    std::string HostFile;
};

// The machine's LPT1: the link dosdevices/lpt1 when it exists (output appended to what it
// points at); otherwise the system spooler "lp" found along hostSearchPath, fed on its
// standard input; otherwise not ready.
class LinePrinter final : public Printer {
public:
    LinePrinter(std::string deviceLink, std::string hostSearchPath);
    uint16_t Print(std::string_view text) override;

private:
    std::string DeviceLink;
    std::string HostSearchPath;
};

}  // namespace dos
