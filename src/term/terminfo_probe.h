// Whether the terminfo database knows a terminal type. Apart from the term namespace because
// <term.h> declares a struct of that name.
#pragma once

namespace terminfo_probe {

bool IsKnownType(const char* name, int fd);

}  // namespace terminfo_probe
