#pragma once

// Internal to the framework: visibility of single cells, for placing the cursor.

#include "tv/view.h"

namespace tv {

// Whether a cell of the view (view coordinates) reaches the screen, shadows not counting.
bool CellVisible(const TView* view, TPoint cell);

}  // namespace tv
