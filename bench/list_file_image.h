#pragma once

// The bytes of a list file of `count` configurations named "Config 0", "Config 1" and so on,
// each with two short texts; the first one is current unless withCurrent is false (then the
// program has no boot files to check at start).

#include <cstddef>
#include <cstdint>
#include <string>

#include "store/program_files.h"

namespace bench {

namespace list_file_detail {

inline void Word(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

inline void String(std::string& out, const std::string& text) {
    out.push_back(static_cast<char>(text.size()));
    out += text;
}

inline void Fixed(std::string& out, const std::string& text, std::size_t size) {
    String(out, text);
    out.append(size - text.size(), '\0');
}

inline void TextRecord(std::string& out, const std::string& text) {
    Word(out, static_cast<uint16_t>(text.size()));
    out += text;
    for (int word = 0; word < 3; ++word) Word(out, 0);
}

}  // namespace list_file_detail

inline std::string ListFileImage(int count, bool withCurrent = true) {
    using namespace list_file_detail;
    std::string out(store::ListSignature);
    Word(out, 1005);
    for (int word = 0; word < 2; ++word) Word(out, static_cast<uint16_t>(count));
    Word(out, 1);
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        Word(out, 1004);
        String(out, "Config " + number);
        Fixed(out, "22/12/2026", 10);
        Fixed(out, "12:00:00", 8);
        String(out, "comment " + number);
        TextRecord(out, "@ECHO OFF\r\nPATH C:\\DOS;C:\\BIN" + number + "\r\n");
        TextRecord(out, "FILES=30\r\nBUFFERS=" + number + "\r\n");
    }
    Word(out, withCurrent ? 0 : 0xFFFF);
    return out;
}

}  // namespace bench
