/*
 * Turns the text listings of mtools into directory entries. ParseDirectoryListing comes first and
 * builds the entries from names, sizes and dates; ApplyAttributes then takes a second listing and
 * sets the attributes on those same entries, matching them by name. Both read line by line and
 * pass over lines they cannot use.
 */
#include "mtools_listing.h"

#include <charconv>

#include "dos/path.h"
#include "dos/search_rec.h"

namespace dos::mtools {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes the next word off the front of rest, so successive calls walk along the line; once nothing
// is left they return an empty token.
std::string_view NextToken(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    const std::size_t end = rest.find(' ');
    const std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return token;
}

template <typename Number>
bool ToNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12a" stops at the a and is refused, although value may
    // already be 12.
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// "2027-01-02" and "14:08".
bool ParseStamp(std::string_view date, std::string_view time, DateTime& stamp) {
    // The date has fixed positions and the time is split at its colon: "14:08" gives Hour 14 and
    // Min 8, while "2:08p" fails on the trailing letter.
    return date.size() == 10 && date[4] == '-' && date[7] == '-' && ToNumber(date.substr(0, 4), stamp.Year) &&
           ToNumber(date.substr(5, 2), stamp.Month) && ToNumber(date.substr(8, 2), stamp.Day) &&
           time.find(':') != std::string_view::npos && ToNumber(time.substr(0, time.find(':')), stamp.Hour) &&
           ToNumber(time.substr(time.find(':') + 1), stamp.Min);
}

// One entry line: the 8.3 name in fixed columns, then "<DIR>" or the size, date, time and
// the long name, if any.
bool ParseEntry(std::string_view line, ListedEntry& entry) {
    constexpr std::size_t NameColumns = 8;
    constexpr std::size_t ExtensionStart = 9;
    constexpr std::size_t ExtensionColumns = 3;
    // Columns 0 to 7 hold the name, 8 is a gap and 9 to 11 hold the extension, so an entry needs
    // at least 12 characters. Lines starting with a blank are not entries.
    if (line.size() < ExtensionStart + ExtensionColumns || line.front() == ' ') {
        return false;
    }
    const std::string_view name = Trimmed(line.substr(0, NameColumns));
    const std::string_view extension = Trimmed(line.substr(ExtensionStart, ExtensionColumns));
    std::string_view rest = line.substr(ExtensionStart + ExtensionColumns);
    const std::string_view sizeOrDir = NextToken(rest);
    const std::string_view date = NextToken(rest);
    const std::string_view time = NextToken(rest);
    // Headings and totals that are long enough to get this far drop out because they have no date
    // and time in these places.
    if (name.empty() || !ParseStamp(date, time, entry.Stamp)) {
        return false;
    }
    if (sizeOrDir == "<DIR>") {
        entry.IsDirectory = true;
    } else if (!ToNumber(sizeOrDir, entry.Size)) {
        return false;
    }
    entry.ShortName = std::string(name);
    // The dot is not in the listing: "COMMAND  COM" becomes COMMAND.COM, and a name without
    // extension gets no dot.
    if (!extension.empty()) {
        entry.ShortName += '.';
        entry.ShortName += extension;
    }
    entry.LongName = std::string(Trimmed(rest));
    return true;
}

}  // namespace

std::vector<ListedEntry> ParseDirectoryListing(std::string_view text) {
    std::vector<ListedEntry> entries;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with("Directory for ")) {
            continue;
        }
        // Each line gets a fresh entry, since ParseEntry may fill some fields before it gives up.
        ListedEntry entry;
        if (ParseEntry(line, entry)) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// The listing must be of the folder the entries came from, because only the last part of each path
// is compared. Entries it does not mention keep their attributes.
void ApplyAttributes(std::string_view text, std::vector<ListedEntry>& entries) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t path = line.find("::");
        if (path == std::string_view::npos) {
            continue;
        }
        // In "A  R  ::/DOS/README.TXT" the letters before the colons give archive and read-only,
        // and the name becomes README.TXT.
        const std::string_view flags = line.substr(0, path);
        std::string_view name = Trimmed(line.substr(path + 2));
        if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
            name.remove_prefix(slash + 1);
        }
        uint8_t attr = 0;
        for (const char flag : flags) {
            attr |= flag == 'A'   ? faArchive
                    : flag == 'S' ? faSysFile
                    : flag == 'H' ? faHidden
                    : flag == 'R' ? faReadOnly
                                  : 0;
        }
        for (ListedEntry& entry : entries) {
            // The long name must match exactly, the short one by NamesEqual; the first matching
            // entry takes the attributes, replacing those it had.
            if ((!entry.LongName.empty() && entry.LongName == name) || NamesEqual(entry.ShortName, name)) {
                entry.Attr = attr;
                break;
            }
        }
    }
}

}  // namespace dos::mtools
