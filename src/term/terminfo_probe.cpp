/*
 * Asks setupterm about the type; passing &result makes a failure return instead of ending the
 * program.
 */
#include "terminfo_probe.h"

#include <curses.h>
#include <term.h>

namespace terminfo_probe {

bool IsKnownType(const char* name, int fd) {
    int result = 0;
    if (setupterm(name, fd, &result) != OK) return false;
    del_curterm(cur_term);
    return true;
}

}  // namespace terminfo_probe
