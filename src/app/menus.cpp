/*
 * Builds the complete menu bar as one nested expression, in which an item ties a label to a key
 * text, a key code, a command and a help context. The items do no work themselves: choosing one
 * sends its command, and the handlers elsewhere act on it. Letters between tildes are the
 * highlighted ones that pick an item in an open menu. The two save items get their labels from
 * SaveItemLabel, so they show the file names as they were when the bar was made and must be given
 * a new label when a name changes.
 */
#include "app/menus.h"

#include "commands/commands.h"
#include "tv/keys.h"
#include "tv/menu_bar.h"

namespace app {

using namespace commands;

// For NONAME.CNF this gives "Sa~v~e  NONAME.CNF". The marked letter is V and not S, because S
// belongs to "Save as..." in both menus that use this label.
std::string SaveItemLabel(std::string_view fileName) {
    std::string label = "Sa~v~e  ";
    label += fileName;
    return label;
}

// The key text is only what the menu shows, while the key code is what the program reacts to.
// Nothing ties the two together, so a changed hot key has to be changed in both places. An item
// without a hot key passes an empty text and kbNoKey. The two names are copied into label strings,
// so the views need to stay valid only during the call. The caller owns the bar that comes back.
std::unique_ptr<tv::TMenuBar> MakeMenuBar(const tv::TRect& r, std::string_view listFileName,
                                          std::string_view setupFileName) {
    using tv::NewItem;
    using tv::NewLine;
    using tv::NewSubMenu;
    using namespace tv;  // key codes
    tv::TRect bar = r;
    // The B corner lies just outside a rectangle, so one more than A.Y makes the bar one line high
    // whatever the height of r: from (0,0)-(80,25) it becomes (0,0)-(80,1).
    bar.B.Y = bar.A.Y + 1;
    // clang-format off
    return std::make_unique<tv::TMenuBar>(bar, tv::TMenu{
        NewSubMenu("~F~ile", hcFileMenu, tv::TMenu{
            NewItem("~N~ew", "", kbNoKey, cmNew, hcNew),
            NewItem("~O~pen...", "F3", kbF3, cmOpen, hcOpen),
            NewItem("~S~ave", "F2", kbF2, cmSave, hcSave),
            NewItem("S~a~ve as...", "", kbNoKey, cmSaveAs, hcSaveAs),
            NewItem("Save a~l~l", "", kbNoKey, cmSaveAll, hcSaveAll),
            NewLine(),
            NewItem("~P~rint", "", kbNoKey, cmPrint, hcPrint),
            NewItem("~C~ompare...", "", kbNoKey, cmCompare, hcCompare),
            NewItem("~C~hange dir...", "", kbNoKey, cmChangeDir, hcChangeDir),
            NewItem("~D~OS shell", "", kbNoKey, cmDosShell, hcDosShell),
            NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcExit),
        }),
        NewSubMenu("~E~dit", hcEditMenu, tv::TMenu{
            NewItem("~U~ndo", "Alt+Bak", kbAltBack, cmUndo, hcUndo),
            NewLine(),
            NewItem("Cu~t~", "Shift+Del", kbShiftDel, cmCut, hcCut),
            NewItem("~C~opy", "Ctrl+Ins", kbCtrlIns, cmCopy, hcCopy),
            NewItem("~P~aste", "Shift+Ins", kbShiftIns, cmPaste, hcPaste),
            NewItem("C~l~ear", "Ctrl+Del", kbCtrlDel, cmClear, hcClear),
            NewLine(),
            NewItem("~S~how clipboard", "", kbNoKey, cmShowClipboard, hcShowClipboard),
        }),
        NewSubMenu("~S~earch", hcSearchMenu, tv::TMenu{
            NewItem("~F~ind...", "", kbNoKey, cmFind, hcFind),
            NewItem("~R~eplace...", "", kbNoKey, cmReplace, hcReplace),
            NewItem("~S~earch again", "", kbNoKey, cmSearchAgain, hcSearchAgain),
            NewLine(),
            NewItem("~G~oto Line...", "", kbNoKey, cmGotoLine, hcGotoLine),
        }),
        NewSubMenu("~C~onfigurations", hcConfigMenu, tv::TMenu{
            NewItem("~N~ew", "", kbNoKey, cmNewList, hcNewList),
            NewItem("~O~pen...", "Shift+F4", kbShiftF4, cmOpenList, hcOpenList),
            NewItem(SaveItemLabel(listFileName), "F4", kbF4, cmSaveList, hcSaveList),
            NewItem("~S~ave as...", "", kbNoKey, cmSaveListAs, hcSaveListAs),
            NewItem("~P~rint list", "", kbNoKey, cmPrintList, hcPrintList),
            NewLine(),
            NewItem("~D~isplay List...", "F7", kbF7, cmDisplayList, hcDisplayList),
            NewItem("~A~dd...", "Shift+Ins", kbShiftIns, cmAddConfig, hcAddConfig),
            NewItem("~C~hange All...", "", kbNoKey, cmChangeAll, hcChangeAll),
            NewItem("~B~oot/Swap", "Alt+B", kbAltB, cmBootSwap, hcBootSwap),
            NewLine(),
            NewItem("~E~nvironment table...", "Alt+E", kbAltE, cmEnvironment, hcEnvironment),
        }),
        NewSubMenu("~O~ptions", hcOptionsMenu, tv::TMenu{
            NewItem("~G~eneral...", "Shift+F8", kbShiftF8, cmGeneralOptions, hcGeneralOptions),
            NewItem("~D~irectorys...", "", kbNoKey, cmDirectories, hcDirectories),  // the program's own spelling
            NewItem("~M~ouse...", "", kbNoKey, cmMouseOptions, hcMouseOptions),
            NewItem("~C~olors...", "", kbNoKey, cmColors, hcColors),
            NewLine(),
            NewItem("~L~oad...", "F8", kbF8, cmLoadSetup, hcLoadSetup),
            NewItem(SaveItemLabel(setupFileName), "F9", kbF9, cmSaveSetup, hcSaveSetup),
            NewItem("~S~ave as...", "", kbNoKey, cmSaveSetupAs, hcSaveSetupAs),
        }),
        NewSubMenu("~W~indow", hcWindowMenu, tv::TMenu{
            NewItem("~T~ile", "", kbNoKey, cmTile, hcTile),
            NewItem("C~a~scade", "", kbNoKey, cmCascade, hcCascade),
            NewItem("Cl~o~se all", "", kbNoKey, cmCloseAll, hcCloseAll),
            NewLine(),
            NewItem("~S~ize/Move", "Ctrl+F5", kbCtrlF5, cmResize, hcResize),
            NewItem("~Z~oom", "F5", kbF5, cmZoom, hcZoom),
            NewItem("~N~ext", "F6", kbF6, cmNext, hcNext),
            NewItem("~P~revious", "Shift+F6", kbShiftF6, cmPrev, hcPrev),
            NewItem("~C~lose", "Alt+F3", kbAltF3, cmClose, hcClose),
            NewLine(),
            NewItem("~W~indow List...", "Alt+0", kbAlt0, cmWindowList, hcWindowList),
        }),
        NewSubMenu("~H~elp", hcNoContext, tv::TMenu{
            NewItem(" ~V~ersion... ", "", kbNoKey, cmVersion, hcVersion),
            NewItem(" ~A~bout... ", "", kbNoKey, cmAbout, hcAbout),
            // F1 is its key, but no key text is shown.
            NewItem(" ~H~elp...", "", kbF1, cmHelp, hcHelpIndex),
        }),
    });
    // clang-format on
}

}  // namespace app
