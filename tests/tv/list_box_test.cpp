/*
 * Checks a list box over a string collection: the order shown, replacing the list, exchanging data
 * with a dialog record, and streaming. NewList hands a collection over to the box, while one
 * passed in a TListBoxRec stays with the caller, who can read it after the dialog is gone. Range,
 * focus and the scroll bar follow whichever collection is set.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "control_fixture.h"
#include "tv/list_box.h"
#include "tv/memory_stream.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/string_collection.h"

using namespace tv;

namespace {

// The result is a bare pointer that someone must own: tests either give it to NewList or hold it
// in a unique_ptr when it travels in a record.
TStringCollection* Names(std::initializer_list<const char*> names) {
    auto* c = new TStringCollection(1, 1);
    for (const char* n : names) c->InsertString(n);
    return c;
}

class ListBoxTest : public tvtest::ControlTest {
protected:
    TListBox* MakeBox() {
        bar_ = Add(std::make_unique<TScrollBar>(TRect(25, 6, 26, 11)));
        auto* box = Add(std::make_unique<TListBox>(TRect(3, 6, 25, 11), 1, bar_));
        box->Select();
        return box;
    }
    TScrollBar* bar_ = nullptr;
};

TEST_F(ListBoxTest, ShowsTheStringsOfItsCollectionInOrder) {
    TListBox* box = MakeBox();
    // The collection sorts by character code, capitals first: A, AB, Z, a, b. That puts AB in row
    // 1 and b in row 4.
    box->NewList(Names({"b", "A", "Z", "a", "AB"}));
    Redraw();
    EXPECT_EQ(box->Range, 5);
    EXPECT_EQ(box->Focused, 0);
    EXPECT_EQ(Shown(box, 0, 0, 4), " A  ");
    EXPECT_EQ(Shown(box, 0, 1, 4), " AB ");
    EXPECT_EQ(Shown(box, 0, 4, 4), " b  ");
    EXPECT_EQ(bar_->Max, 4);
    // Item 1 is AB, cut here to one character; an index outside the range gives an empty string.
    EXPECT_EQ(box->GetText(1, 1), "A");
    EXPECT_EQ(box->GetText(9, 20), "");
}

TEST_F(ListBoxTest, NewListReplacesTheOldOneAndStartsAtTheTop) {
    TListBox* box = MakeBox();
    box->NewList(Names({"one", "two", "three"}));
    // Moves the focus off the top, so that the 0 expected below must come from NewList.
    box->FocusItem(2);
    box->NewList(Names({"x", "y"}));
    EXPECT_EQ(box->Range, 2);
    EXPECT_EQ(box->Focused, 0);
    box->NewList(nullptr);
    Redraw();
    EXPECT_EQ(box->List(), nullptr);
    EXPECT_EQ(box->Range, 0);
    EXPECT_EQ(Shown(box, 0, 0, 8), " <empty>");
}

TEST_F(ListBoxTest, DataRecordIsTheCollectionAndTheFocusedIndex) {
    TListBox* box = MakeBox();
    EXPECT_EQ(box->DataSize(), sizeof(TListBoxRec));
    // Sorted, the titles are alpha, beta, delta, gamma. Selection 2 is therefore delta, and Down
    // moves to gamma at 3.
    std::unique_ptr<TStringCollection> titles(Names({"alpha", "beta", "gamma", "delta"}));
    TListBoxRec rec{titles.get(), 2};
    box->SetData(&rec);
    EXPECT_EQ(box->Range, 4);
    EXPECT_EQ(box->Focused, 2);
    h_.Press(kbDown);
    TListBoxRec out;
    box->GetData(&out);
    EXPECT_EQ(out.List, titles.get());
    EXPECT_EQ(out.Selection, 3);
    // An index past the end focuses the last item.
    rec.Selection = 40;
    box->SetData(&rec);
    EXPECT_EQ(box->Focused, 3);
}

TEST_F(ListBoxTest, CollectionOfTheRecordOutlivesTheDialog) {
    // As a modal list dialog uses it: the caller reads its collection after the dialog is gone.
    std::unique_ptr<TStringCollection> titles(Names({"first", "second"}));
    TListBoxRec rec{titles.get(), 0};
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 14), "List");
    auto* box = dialog->Insert(std::make_unique<TListBox>(TRect(3, 3, 30, 10), 1, nullptr));
    dialog->Insert(std::make_unique<TButton>(TRect(30, 10, 38, 12), "O~K~", cmOK, bfDefault));
    box->Select();
    // Both keys are queued beforehand because ExecuteDialog returns only when the dialog has
    // closed. Down moves the selection from 0 to 1, then Enter triggers the default button, and
    // the record receives the new selection.
    h_.Driver().PushKey(kbDown);
    h_.Driver().PushKey(kbEnter);
    EXPECT_EQ(Application->ExecuteDialog(std::move(dialog), &rec), cmOK);
    EXPECT_EQ(rec.List, titles.get());
    EXPECT_EQ(rec.Selection, 1);
    EXPECT_EQ(*titles->At(rec.Selection), "second");
}

TEST_F(ListBoxTest, StreamKeepsTheStringsAndTheFocus) {
    RegisterViews();
    RegisterWindows();
    RegisterCollections();
    RegisterListViewers();
    TGroup group(TRect(0, 0, 30, 10));
    auto* bar = group.Insert(std::make_unique<TScrollBar>(TRect(20, 0, 21, 5)));
    auto* box = group.Insert(std::make_unique<TListBox>(TRect(0, 0, 20, 5), 1, bar));
    // Stored in sorted order as one, three, two, so focus 1 is on "three".
    box->NewList(Names({"one", "two", "three"}));
    box->FocusItem(1);
    TMemoryStream s;
    s.Put(&group);
    s.Seek(0);
    std::unique_ptr<TGroup> back = s.GetAs<TGroup>();
    ASSERT_TRUE(back);
    ASSERT_TRUE(s.Ok());
    // At counts from 1 at the front: the box, inserted last, is 1 and the bar is 2.
    auto* backBox = dynamic_cast<TListBox*>(back->At(1));
    ASSERT_NE(backBox, nullptr);
    ASSERT_NE(backBox->List(), nullptr);
    EXPECT_EQ(backBox->Range, 3);
    EXPECT_EQ(backBox->Focused, 1);
    EXPECT_EQ(backBox->GetText(1, 20), "three");
    EXPECT_EQ(backBox->VScrollBar, back->At(2));
}

TEST_F(ListBoxTest, StreamWithAnotherKindOfCollectionIsRefused) {
    RegisterViews();
    RegisterCollections();
    RegisterListViewers();
    TListBox box(TRect(0, 0, 20, 5), 1, nullptr);
    TMemoryStream s;
    // The list box image with a collection of objects instead of strings.
    box.TListViewer::Store(s);
    TCollection objects(1, 1);
    s.Put(&objects);
    s.Seek(0);
    // The base fields read back well, but the object after them is not a string collection. The
    // stream goes into its error state and the box is left without a list, with its range back at
    // 0.
    TListBox back(s);
    EXPECT_EQ(s.Status, stGetError);
    EXPECT_EQ(back.List(), nullptr);
    EXPECT_EQ(back.Range, 0);
}

}  // namespace
