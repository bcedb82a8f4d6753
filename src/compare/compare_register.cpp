// Stream registration of the compare types. They are known so that no other type takes
// their numbers, but without builders: nothing of a comparison is ever stored.

#include "compare/compare_editor.h"
#include "compare/compare_header.h"
#include "compare/compare_window.h"
#include "tv/streamable.h"

namespace compare {

void RegisterCompareWindows() {
    tv::RegisterType(otCompareEditor, nullptr);
    tv::RegisterType(otCompareWindow, nullptr);
    tv::RegisterType(otCompareHeader, nullptr);
}

}  // namespace compare
