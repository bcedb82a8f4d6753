// helpc: the help compiler. Turns a help source text into a help file.
//
//   helpc SOURCE OUTPUT
//
// The source format (see tv/help_compiler.h for the details):
//
//   ; comment
//   .topic NAME=NUMBER[, NAME2=NUMBER2 ...]   starts a topic for each help context NUMBER
//   Lines starting with a non-blank flow together into a paragraph wrapped to the window.
//     Lines starting with a blank, and empty lines, are shown as they are.
//   {text:TARGET} is a cross-reference to the topic named or numbered TARGET; {NAME} shows
//   the name itself; {{ and }} are braces of the text.
//
// Errors go to standard error as "SOURCE:LINE: error: MESSAGE", all of them in one run;
// then nothing is written and the exit code is 1 (2 for a usage or file error). The output
// is written to a temporary file beside it and renamed over it, so a failed run never
// leaves half a help file.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "tv/help_compiler.h"
#include "tv/help_file.h"
#include "tv/memory_stream.h"

namespace {

constexpr int ExitErrors = 1;
constexpr int ExitUsage = 2;

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: helpc SOURCE OUTPUT\n");
        return ExitUsage;
    }
    const std::string source = argv[1];
    const std::string output = argv[2];
    std::string text;
    if (!ReadFile(source, text)) {
        std::fprintf(stderr, "helpc: cannot read %s\n", source.c_str());
        return ExitUsage;
    }
    const tv::THelpCompileResult result = tv::CompileHelpSource(text);
    for (const tv::THelpSourceError& e : result.Errors)
        std::fprintf(stderr, "%s:%d: error: %s\n", source.c_str(), e.Line, e.Message.c_str());
    if (!result.Ok()) return ExitErrors;

    tv::TMemoryStream image;
    if (!tv::WriteHelpFile(image, result.Topics) || !image.Ok()) {
        std::fprintf(stderr, "helpc: the help text is too large for a help file\n");
        return ExitErrors;
    }
    if (!WriteFileAtomically(output, image.Data())) {
        std::fprintf(stderr, "helpc: cannot write %s\n", output.c_str());
        return ExitUsage;
    }
    return 0;
}
