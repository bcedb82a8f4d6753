#pragma once

// The application: the program with the standard window commands (tile, cascade) and the
// DOS shell.

#include <functional>

#include "tv/program.h"

namespace tv {

class TApplication : public TProgram {
public:
    explicit TApplication(term::Driver& driver);

    // cmTile and cmCascade arrange the desktop within GetTileRect; cmDosShell runs DosShell.
    void HandleEvent(TEvent& event) override;
    virtual TRect GetTileRect();
    void Tile();
    void Cascade();
    // Gives the terminal to the shell hook (ShellHook) and takes it back, redrawing.
    virtual void DosShell();

    // What DosShell runs while the terminal is given back (the program sets it to start
    // the user's shell); without a hook DosShell does nothing.
    std::function<void()> ShellHook;
};

}  // namespace tv
