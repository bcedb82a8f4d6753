#pragma once

// The dialog controls: buttons, input lines, labels, static texts, check boxes and radio
// buttons, and their stream registration.

#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/static_text.h"

namespace tv {

// Registers the control types for streams.
void RegisterControls();

}  // namespace tv
