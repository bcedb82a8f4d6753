/*
 * Gathers the stream registrations of all modules into one call, which StartUp makes before it
 * reads the options, desktop and list files. Each module registers its own types, so this code
 * needs to know only the modules and not their classes.
 */
#include "app/stream_types.h"

#include "compare/compare_window.h"
#include "editor/editor.h"
#include "editor/editor_windows.h"
#include "envtable/environment_window.h"
#include "listui/config_list_dialog.h"
#include "store/config_list.h"
#include "store/setup_options.h"
#include "tv/color_dialog.h"
#include "tv/controls.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/help_window.h"
#include "tv/history.h"
#include "tv/list_box.h"
#include "tv/menus.h"
#include "tv/string_collection.h"
#include "tv/window.h"

namespace app {

// A module whose objects can end up in a saved file needs its call here, or reading that file back
// will meet a type the stream does not know.
void RegisterStreamTypes() {
    store::RegisterConfigurations();
    store::RegisterSetupOptions();
    tv::RegisterCollections();
    tv::RegisterViews();
    tv::RegisterMenus();
    tv::RegisterWindows();
    tv::RegisterControls();
    tv::RegisterListViewers();
    tv::RegisterHistory();
    tv::RegisterColorDialogs();
    tv::RegisterHelpFile();
    editor::RegisterEditors();
    editor::RegisterEditorWindows();
    compare::RegisterCompareWindows();
    listui::RegisterListWindows();
    envtable::RegisterEnvironmentWindow();
}

}  // namespace app
