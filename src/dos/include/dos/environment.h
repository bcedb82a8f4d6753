#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// A block of environment strings, NAME=value each, in order. Names are compared without
// regard to case.
class Environment {
public:
    Environment() = default;
    explicit Environment(std::vector<std::string> strings) : Strings(std::move(strings)) {}

    // The default master environment of a new machine.
    static Environment Defaults();
    // One string a line; LF line ends, CRs before them dropped; empty lines are skipped.
    static Environment Parse(std::string_view text);
    // One string a line, LF ends.
    std::string Format() const;

    std::size_t Count() const { return Strings.size(); }
    // 1-based as DOS counts; "" outside 1..Count().
    std::string Str(std::size_t index) const;
    // Value of the variable, "" when it is not set.
    std::string Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    // Replaces the variable in place or appends it.
    void Set(std::string_view name, std::string_view value);
    void Remove(std::string_view name);

    const std::vector<std::string>& All() const { return Strings; }
    bool operator==(const Environment&) const = default;

private:
    std::vector<std::string> Strings;
};

// What the interpreter made of a SET command line.
enum class SetOutcome {
    Changed,    // a variable was set, replaced or removed
    Unchanged,  // "SET" alone (lists the environment on DOS), or removal of an unset name
    Rejected,   // not a SET line, or no "=" / empty name: nothing is set
};

// Carries out one command line "SET NAME=value" (a trailing CR LF is ignored): the name is
// upper-cased, an empty value removes the variable, otherwise it is set or replaced.
SetOutcome ExecuteSet(Environment& environment, std::string_view commandLine);

}  // namespace dos
