/*
 * Ties the type codes of the menu bar, menu box and status line to their builders.
 */
#include "tv/menus.h"

#include "tv/stream_types.h"
#include "tv/streamable.h"

namespace tv {

void RegisterMenus() {
    RegisterType(otMenuBar, &TMenuBar::Build);
    RegisterType(otMenuBox, &TMenuBox::Build);
    RegisterType(otStatusLine, &TStatusLine::Build);
}

}  // namespace tv
