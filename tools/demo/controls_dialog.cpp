/*
 * Builds a dialog that shows the standard controls and turns a record of their values into lines
 * of text. MakeControlsDialog inserts each control through Add, and the order of these calls sets
 * the Tab order. DescribeControls works on the record alone and needs no dialog; it looks up names
 * by bit or index in the tables below. Those tables must therefore keep the order of the captions
 * in the dialog.
 */
#include "controls_dialog.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "demo_commands.h"
#include "tv/controls.h"
#include "tv/history.h"
#include "tv/scroll_bar.h"

namespace demo {

namespace {

// The position of a name is its bit number in Style, and in the next table its value in Colour.
constexpr std::array<std::string_view, 3> StyleNames{"Bold", "Italic", "Underline"};
constexpr std::array<std::string_view, 3> ColourNames{"Red", "Green", "Blue"};
constexpr std::array<std::string_view, 10> Fruits{"Apple", "Banana", "Cherry", "Grape", "Lemon",
                                                  "Mango", "Orange", "Peach",  "Pear",  "Plum"};

// The dialog takes ownership; the returned pointer is for linking labels, histories and scroll
// bars to the control.
template <class T>
T* Add(tv::TDialog& dialog, std::unique_ptr<T> view, uint16_t helpCtx = tv::hcNoContext) {
    view->HelpCtx = helpCtx;
    return dialog.Insert(std::move(view));
}

}  // namespace

std::string NameOf(const TControlsRec& rec) {
    // The first element holds the length and the text follows from element 1. A length above
    // NameMaxLen is cut down to it.
    const size_t length = std::min<size_t>(rec.Name[0], NameMaxLen);
    return std::string(rec.Name.begin() + 1, rec.Name.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}

std::unique_ptr<tv::TStringCollection> MakeFruitList() {
    auto fruits = std::make_unique<tv::TStringCollection>(static_cast<int>(Fruits.size()), 4);
    for (std::string_view fruit : Fruits) fruits->InsertString(fruit);
    return fruits;
}

std::unique_ptr<tv::TDialog> MakeControlsDialog() {
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 60, 19), "Controls");
    dialog->Options |= tv::ofCentered;
    dialog->HelpCtx = hcControlsDialog;

    // The control comes before its label and history, since both take a pointer to it.
    auto* name = Add(*dialog, std::make_unique<tv::TInputLine>(tv::TRect(10, 2, 44, 3), NameMaxLen), hcNameInput);
    Add(*dialog, std::make_unique<tv::TLabel>(tv::TRect(2, 2, 9, 3), "~N~ame", name));
    Add(*dialog, std::make_unique<tv::THistory>(tv::TRect(44, 2, 47, 3), name, NameHistoryId), hcNameInput);

    auto* style =
        Add(*dialog,
            std::make_unique<tv::TCheckBoxes>(
                tv::TRect(3, 5, 19, 8), std::initializer_list<std::string_view>{"~B~old", "~I~talic", "~U~nderline"}),
            hcStyleBoxes);
    Add(*dialog, std::make_unique<tv::TLabel>(tv::TRect(2, 4, 10, 5), "~S~tyle", style));

    // The hot letter of Blue is l, because b already belongs to Bold.
    auto* colour =
        Add(*dialog,
            std::make_unique<tv::TRadioButtons>(tv::TRect(21, 5, 34, 8),
                                                std::initializer_list<std::string_view>{"~R~ed", "~G~reen", "B~l~ue"}),
            hcColourButtons);
    Add(*dialog, std::make_unique<tv::TLabel>(tv::TRect(20, 4, 29, 5), "~C~olour", colour));

    // The list box needs its scroll bar, so the bar is made first. It stands in column 55, right
    // after the list's last column.
    auto* fruitBar = Add(*dialog, std::make_unique<tv::TScrollBar>(tv::TRect(55, 5, 56, 10)));
    auto* fruit = Add(*dialog, std::make_unique<tv::TListBox>(tv::TRect(36, 5, 55, 10), 1, fruitBar), hcFruitList);
    Add(*dialog, std::make_unique<tv::TLabel>(tv::TRect(35, 4, 43, 5), "~F~ruit", fruit));

    Add(*dialog,
        std::make_unique<tv::TStaticText>(tv::TRect(3, 11, 57, 14),
                                          "Tab moves from control to control, Space marks a box, the arrows choose; "
                                          "Alt with a hot letter goes straight to a control."));

    Add(*dialog, std::make_unique<tv::TButton>(tv::TRect(17, 15, 29, 17), "~O~K", tv::cmOK, tv::bfDefault), hcOkButton);
    Add(*dialog, std::make_unique<tv::TButton>(tv::TRect(31, 15, 43, 17), "Cancel", tv::cmCancel, tv::bfNormal),
        hcCancelButton);

    // The focus starts on the first control in Tab order, the name.
    dialog->SelectNext(false);
    return dialog;
}

std::vector<std::string> DescribeControls(const TControlsRec& rec) {
    std::string style;
    for (size_t i = 0; i < StyleNames.size(); ++i) {
        // Bit i stands for name i: a Style of 5 has bits 0 and 2 set and gives "Bold Underline
        // (0005h)".
        if ((rec.Style & (1u << i)) == 0) continue;
        if (!style.empty()) style += ' ';
        style += StyleNames[i];
    }
    if (style.empty()) style = "none";
    std::array<char, 16> word{};
    std::snprintf(word.data(), word.size(), " (%04Xh)", rec.Style);

    // A value past the table gives "?" instead of reading outside it.
    const std::string colour =
        rec.Colour < ColourNames.size() ? std::string(ColourNames[rec.Colour]) : std::string("?");
    std::string fruit = "?";
    // A null list, or one of another type, makes the cast null, and fruit stays "?". The same
    // holds when At returns null for the selection.
    if (auto* list = dynamic_cast<tv::TStringCollection*>(rec.Fruit.List)) {
        if (const std::string* text = list->At(rec.Fruit.Selection)) fruit = *text;
    }
    return {
        "Name:   " + NameOf(rec),
        "Style:  " + style + word.data(),
        "Colour: " + std::to_string(rec.Colour) + " " + colour,
        "Fruit:  " + std::to_string(rec.Fruit.Selection) + " " + fruit,
    };
}

}  // namespace demo
