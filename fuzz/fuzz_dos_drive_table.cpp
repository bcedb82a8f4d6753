// The drive table on a dosdevices folder made from arbitrary bytes: links to folders, files,
// nothing, other links (loops too), plain files and folders under drive names. A drive is
// valid exactly when it leads to a folder, and a path is located on the drive whose folder
// holds it most closely.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "drive_table.h"
#include "fuzz_machine.h"

namespace {

namespace fs = std::filesystem;

constexpr int Kinds = 6;

// One entry: a drive letter, what its name is, and a name for what it leads to.
void MakeEntry(const fs::path& devices, const fs::path& places, char letter, int kind, const std::string& target) {
    const fs::path link = devices / std::string{letter, ':'};
    std::error_code ignored;
    fs::remove_all(link, ignored);
    const fs::path place = places / ("p" + target);
    switch (kind) {
    case 0:
        fs::create_directories(place, ignored);
        fs::create_directory_symlink(place, link, ignored);
        break;
    case 1:
        std::ofstream(place) << "x";
        fs::create_symlink(place, link, ignored);
        break;
    case 2: fs::create_symlink(places / "missing", link, ignored); break;
    case 3: fs::create_symlink(devices / (target.substr(0, 1) + ":"), link, ignored); break;
    case 4: std::ofstream(link) << "x"; break;
    default: fs::create_directory(link, ignored); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path root = fuzz::SharedMachine().Root / "drives";
    const fs::path devices = root / "dosdevices";
    const fs::path places = root / "places";
    std::error_code ignored;
    fs::remove_all(root, ignored);
    fs::create_directories(devices);
    fs::create_directories(places);

    std::size_t at = 0;
    while (at + 3 <= size) {
        const char letter = static_cast<char>((data[at] & 0x20) + 'A' + data[at] % 26);
        const int kind = data[at + 1] % Kinds;
        const std::size_t length = std::min<std::size_t>(data[at + 2] % 8, size - at - 3);
        std::string target;
        for (std::size_t i = 0; i < length; ++i) target += static_cast<char>('a' + data[at + 3 + i] % 26);
        MakeEntry(devices, places, letter, kind, target.empty() ? "a" : target);
        at += 3 + length;
    }

    const dos::DriveTable table(devices.string());
    std::string valid;
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        const std::string folder = table.Folder(drive);
        fuzz::Check(folder == table.Folder(static_cast<char>(drive - 'A' + 'a')));
        fuzz::Check(folder.empty() || (folder.front() == '/' && fs::is_directory(folder)));
        if (!folder.empty()) valid += drive;
    }
    fuzz::Check(table.ValidLetters() == valid);
    fuzz::Check(table.Folder('@').empty() && table.Folder('[').empty());

    // A few drives are enough: each Locate asks every drive again.
    for (char drive : valid.substr(0, 3)) {
        const std::string path = table.Folder(drive) + "/below";
        char letter = 0;
        std::string below;
        fuzz::Check(table.Locate(path, letter, below));
        const std::string folder = table.Folder(letter);
        fuzz::Check(valid.find(letter) != std::string::npos && folder.size() >= table.Folder(drive).size());
        fuzz::Check((folder == "/" ? folder : folder + "/") + below == path);
    }
    return 0;
}
