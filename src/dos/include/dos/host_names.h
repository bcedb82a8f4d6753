#pragma once

#include <string>
#include <string_view>

// Names between the host and the machine: the host spells them in UTF-8, the machine in
// code page 437 (é is 82h), as the screen shows them.
namespace dos {

// The DOS spelling of a host name: characters the code page lacks, and bytes that are not
// UTF-8, become "?".
std::string DosNameOf(std::string_view hostName);

// The host spelling of a DOS name: bytes 80h to FFh become the characters they show.
std::string HostNameOf(std::string_view dosName);

}  // namespace dos
