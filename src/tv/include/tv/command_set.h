/*
 * Keeps one bit per command number, so single commands are looked up directly and whole sets
 * merge, subtract and compare bit by bit.
 */
#pragma once

// A set of command numbers, the whole 16-bit range.

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace tv {

class TCommandSet {
public:
    TCommandSet() = default;
    TCommandSet(std::initializer_list<uint16_t> commands) {
        for (uint16_t c : commands) bits_.set(c);
    }

    bool Has(uint16_t command) const { return bits_.test(command); }
    void EnableCmd(uint16_t command) { bits_.set(command); }
    void DisableCmd(uint16_t command) { bits_.reset(command); }
    void EnableCmd(const TCommandSet& other) { bits_ |= other.bits_; }
    // Commands absent here stay absent: {1, 2} less {2, 3} leaves {1}.
    void DisableCmd(const TCommandSet& other) { bits_ &= ~other.bits_; }
    // Every command.
    static TCommandSet All() {
        TCommandSet s;
        s.bits_.set();
        return s;
    }

    TCommandSet& operator+=(uint16_t command) {
        EnableCmd(command);
        return *this;
    }
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
    // One bit for each uint16_t value, so no command can make test, set or reset throw
    // out_of_range; copying a set copies all 65536 bits.
    std::bitset<65536> bits_;
};

}  // namespace tv
