#pragma once

// The whole list as one DOS 6 boot menu: a CONFIG.SYS whose [menu] block offers every
// configuration, each in a block of its own, and an AUTOEXEC.BAT that jumps to the part of
// the configuration chosen at boot (DOS sets CONFIG to the block's name).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace boot {

struct TMenuConfiguration {
    std::string_view Name;
    std::string_view Comment;
    std::string_view AutoexecText;
    std::string_view ConfigText;
};

struct TBootMenu {
    std::string ConfigSys;
    std::string AutoexecBat;
};

// Block names for the configuration names, in the same order: letters, digits and "_"
// only (accented letters of the code page become their plain letters, blanks "_"), at most
// 70 characters, never empty. DOS tells batch labels apart by their first eight
// characters without regard to case, so names are made unique there, with a suffix; MENU,
// COMMON and END are taken by the menu itself.
std::vector<std::string> BlockNames(const std::vector<std::string_view>& names);

// The menu with the configuration at `current` as the default (chosen after 10 seconds).
// False with a message in `error` for an empty list, a CONFIG.SYS text with block or menu
// lines of its own (a menu cannot hold another), or an AUTOEXEC.BAT label that the jumps
// would mistake for another.
bool BuildBootMenu(const std::vector<TMenuConfiguration>& configurations, std::size_t current, TBootMenu& menu,
                   std::string& error);

}  // namespace boot
