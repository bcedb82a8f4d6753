#pragma once

// What the comparison shows the user, behind an interface so that the algorithm runs and
// is tested without a screen.

#include <string>
#include <string_view>

namespace compare {

inline constexpr std::string_view msgTooLarge = "File(s) too large (max 32750 bytes)";
inline constexpr std::string_view msgNoMemory = "Not enough memory.";
inline constexpr std::string_view msgTooDifferent = "Files to different.";

// "Error opening " followed by the name and ".".
inline std::string ErrorOpeningText(std::string_view name) { return "Error opening " + std::string(name) + "."; }

class TCompareReporter {
public:
    virtual ~TCompareReporter() = default;
    // An error box with one OK button; its text centred or as it stands.
    virtual void Error(std::string_view text, bool centred) = 0;
    // The "Information" box while the comparison works (nothing happens when it cannot be
    // made), and its removal.
    virtual void BeginWork() = 0;
    virtual void EndWork() = 0;
};

}  // namespace compare
