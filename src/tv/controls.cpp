/*
 * Ties the stream type code of each basic control to its Build function, so that a stream can
 * recreate stored controls.
 */
#include "tv/controls.h"

#include "tv/stream_types.h"

namespace tv {

void RegisterControls() {
    RegisterType(otButton, &TButton::Build);
    RegisterType(otInputLine, &TInputLine::Build);
    RegisterType(otLabel, &TLabel::Build);
    RegisterType(otStaticText, &TStaticText::Build);
    RegisterType(otCheckBoxes, &TCheckBoxes::Build);
    RegisterType(otRadioButtons, &TRadioButtons::Build);
}

}  // namespace tv
