#pragma once

#include <map>
#include <string>

#include "host_files.h"

namespace dos {

// The version of each file the program holds a copy of (read or last written), by host
// path, so that a change made by another program is noticed before the copy goes over it.
class FileVersions {
public:
    void Note(const std::string& hostPath) { Known[hostPath] = host::VersionOf(hostPath); }
    void Forget(const std::string& hostPath) { Known.erase(hostPath); }
    // A file never noted has not changed, nor has one that is gone now (nothing of it would
    // be lost); one that appeared since it was noted missing has.
    bool Changed(const std::string& hostPath) const {
        const auto found = Known.find(hostPath);
        if (found == Known.end()) return false;
        const host::FileVersion now = host::VersionOf(hostPath);
        return now.Exists && !(now == found->second);
    }

private:
    std::map<std::string, host::FileVersion> Known;
};

}  // namespace dos
