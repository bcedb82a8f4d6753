#pragma once

// Menus and the status line, and their stream registration.

#include "tv/menu.h"
#include "tv/menu_bar.h"
#include "tv/menu_box.h"
#include "tv/status_line.h"

namespace tv {

// Registers the menu bar, menu box and status line types for streams.
void RegisterMenus();

}  // namespace tv
