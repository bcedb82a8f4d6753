#pragma once

// A list box: a list viewer over a collection of strings (items are std::string*, as a
// TStringCollection holds them; a list box of other items overrides GetText).
//
// Ownership: a collection handed over with NewList (or read from a stream) belongs to the
// list box, which disposes of it when it gets another one and when it is destroyed. A
// collection that arrives through the data record (SetData) stays the caller's: the list
// box only shows it, so the caller can still read it after the dialog is gone.

#include <cstdint>
#include <memory>
#include <string>

#include "tv/collection.h"
#include "tv/list_viewer.h"

namespace tv {

// The data record of a list box: the collection shown and the focused index.
struct TListBoxRec {
    TCollection* List = nullptr;
    uint16_t Selection = 0;
};

class TListBox : public TListViewer {
public:
    // Starts without a collection.
    TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);
    // Stream constructor: the list viewer part, then the collection as a stream object
    // (only a string collection is taken; any other object is dropped with stGetError).
    explicit TListBox(TStream& s);
    ~TListBox() override;

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    std::string GetText(int item, int maxLen) const override;

    // Shows aList (nullptr: nothing) from its first item and takes ownership of it; the
    // collection shown before is disposed when it was the list box's.
    virtual void NewList(TCollection* aList);
    TCollection* List() const { return list_; }

    uint16_t DataSize() override;
    // Fills a TListBoxRec: the collection shown and the focused index.
    void GetData(void* rec) override;
    // Shows the record's collection (without taking it over) and focuses its index.
    void SetData(const void* rec) override;

private:
    void ShowList(TCollection* aList, bool owned);

    TCollection* list_ = nullptr;
    std::unique_ptr<TCollection> owned_;
};

// Registers the list viewer and list box types for streams.
void RegisterListViewers();

}  // namespace tv
