/*
 * Prints text either by appending it to a host file or by handing it to the "lp" spooler, and
 * answers with a DOS error code. LinePrinter decides anew on each call: if its device link exists,
 * a FilePrinter writes there, otherwise the spooler is looked up on the search path and Spool runs
 * it.
 */
#include "dos/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "dos/dos_error.h"
#include "host_files.h"
#include "host_process.h"

namespace dos {

namespace {

// The job goes to the spooler through an unlinked temporary file on its standard input, so
// a spooler that stops reading early cannot hurt this process.
uint16_t Spool(const std::string& spooler, std::string_view text) {
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/kelva-print-XXXXXX";
    // mkostemp replaces the X characters in place, so the name must be writable, and it holds the
    // real file name afterwards.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return deNotReady;
    }
    ::unlink(name.c_str());
    uint16_t error = deSuccess;
    // The spooler inherits the file offset, so without the rewind it would start reading at the
    // end of the job.
    if (!host::WriteAll(fd, text) || ::lseek(fd, 0, SEEK_SET) != 0) {
        error = deNotReady;
    } else {
        host::RunOptions options;
        options.StandardInput = fd;
        options.QuietOutput = true;
        const host::RunResult run = host::Run(spooler, {spooler}, options);
        if (!run.Started || run.ExitCode != 0) {
            error = deNotReady;
        }
    }
    ::close(fd);
    return error;
}

}  // namespace

FilePrinter::FilePrinter(std::string hostFile) : HostFile(std::move(hostFile)) {}

uint16_t FilePrinter::Print(std::string_view text) {
    const int fd = ::open(HostFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return deNotReady;
    }
    const bool written = host::WriteAll(fd, text);
    // close can report a write error that came late, so its result counts too. It runs even after
    // a failed write, which keeps the descriptor from leaking.
    const bool closed = ::close(fd) == 0;
    return written && closed ? deSuccess : deWriteFault;
}

LinePrinter::LinePrinter(std::string deviceLink, std::string hostSearchPath)
    : DeviceLink(std::move(deviceLink)), HostSearchPath(std::move(hostSearchPath)) {}

uint16_t LinePrinter::Print(std::string_view text) {
    struct stat info {};
    // lstat looks at the link itself, so a link whose target is missing still selects the file way
    // and not the spooler.
    if (::lstat(DeviceLink.c_str(), &info) == 0) {
        return FilePrinter(DeviceLink).Print(text);
    }
    const std::string spooler = host::FindOnSearchPath("lp", HostSearchPath);
    if (spooler.empty()) {
        return deNotReady;
    }
    return Spool(spooler, text);
}

}  // namespace dos
