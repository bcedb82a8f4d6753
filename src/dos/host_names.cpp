/*
 * Translates file names between the host's UTF-8 and code page 437, and finds the host file behind
 * a DOS name. DosNameOf loses information, since characters without a usable byte become '?', so
 * HostNameOf cannot always lead back. FindDosEntry therefore tries the translated name first and,
 * if that fails, translates each entry of the folder and compares the DOS spellings.
 */
#include "host_names.h"

#include <dirent.h>

#include <cstdint>

#include "dos/path.h"
#include "host_files.h"
#include "term/cp437.h"

namespace dos {

namespace {

constexpr char Unknown = '?';

// The length of the UTF-8 sequence that starts at text[at] and its character; 0 when the
// bytes there are not one.
std::size_t DecodeOne(std::string_view text, std::size_t at, char32_t& codePoint) {
    const auto lead = static_cast<uint8_t>(text[at]);
    std::size_t length = 0;
    // The smallest character that needs a sequence of this length; anything below it was written
    // with too many bytes.
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 29h = E9h.
        // On a later failure codePoint is left half built, so it counts only when the length is
        // not 0.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not UTF-8.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string DosNameOf(std::string_view hostName) {
    std::string name;
    name.reserve(hostName.size());
    for (std::size_t at = 0; at < hostName.size();) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeOne(hostName, at, codePoint);
        if (length == 0) {
            // Only one byte is passed over, so a good character right after a bad byte is still
            // read, and each bad byte shows as one '?'.
            name += Unknown;
            ++at;
            continue;
        }
        at += length;
        if (codePoint < 0x80) {
            name += static_cast<char>(codePoint);
            continue;
        }
        // Only the letters and signs of the upper half: a control glyph (☺ is byte 1) would be
        // a control byte in a name.
        const auto byte = term::UnicodeToCp437(codePoint);
        name += byte && *byte >= 0x80 ? static_cast<char>(*byte) : Unknown;
    }
    return name;
}

std::string HostNameOf(std::string_view dosName) {
    std::string name;
    name.reserve(dosName.size());
    for (const char c : dosName) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80) {
            name += c;
        } else {
            term::AppendUtf8(name, term::Cp437ToUnicode(byte));
        }
    }
    return name;
}

namespace host {

std::string DosPathOf(std::string_view hostPath) {
    std::string path;
    std::size_t start = 0;
    while (start <= hostPath.size()) {
        std::size_t end = hostPath.find('/', start);
        if (end == std::string_view::npos) end = hostPath.size();
        // Each part is translated by itself and the separators are put back between them: "a/b/"
        // becomes "a\b\", with the trailing one kept.
        path += DosNameOf(hostPath.substr(start, end - start));
        if (end < hostPath.size()) path += '\\';
        start = end + 1;
    }
    return path;
}

bool FindDosEntry(const std::string& folder, std::string_view dosName, std::string& found) {
    if (FindEntry(folder, HostNameOf(dosName), found)) return true;
    // FindEntry refuses such names too, but its false does not say why, so they are kept out of
    // the scan here.
    if (dosName.empty() || dosName.find('/') != std::string_view::npos ||
        dosName.find('\0') != std::string_view::npos) {
        return false;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return false;
    bool matched = false;
    bool matchedExactly = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        const std::string shown = DosNameOf(candidate);
        if (!NamesEqual(shown, dosName)) continue;
        const bool isExact = shown == dosName;
        // An exact spelling beats one that differs in case, whichever readdir gives first; between
        // equals the smaller host name wins. For "x?", an entry shown as "X?" gives way to one
        // shown as "x?", and not the other way round.
        if (!matched || (isExact && !matchedExactly) || (isExact == matchedExactly && candidate < found)) {
            found = std::string(candidate);
            matched = true;
            matchedExactly = isExact;
        }
    }
    ::closedir(dir);
    return matched;
}

}  // namespace host

}  // namespace dos
