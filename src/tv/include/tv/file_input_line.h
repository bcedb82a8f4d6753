#pragma once

// The name line of a file dialog: an input line that, while it does not have the focus,
// shows the entry focused in the file list (a directory followed by the dialog's wildcard,
// so that Enter opens it).

#include "tv/input_line.h"

namespace tv {

class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int maxLen);

    void HandleEvent(TEvent& event) override;
};

}  // namespace tv
