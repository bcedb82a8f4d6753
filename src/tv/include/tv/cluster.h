#pragma once

// Clusters: a group of check boxes or radio buttons in one view, laid out in columns as
// tall as the view. The arrows move the focus among the items (Right and Left to the
// neighbouring column, wrapping around), a hot letter or a click takes an item, Space
// takes the focused one. The focused item's index is added to the help context, so the
// items of one cluster carry consecutive help contexts.
//
// Data record (DataSize = 2): Value, a 16-bit word. Check boxes: bit i is item i.
// Radio buttons: the index of the pressed item.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

namespace tv {

// A linked list of item texts, as clusters are made with:
//   std::make_unique<TCheckBoxes>(r, NewSItem("~D~esktop", NewSItem("~S~etup")))
struct TSItem {
    std::string Value;
    std::unique_ptr<TSItem> Next;
};
std::unique_ptr<TSItem> NewSItem(std::string_view value, std::unique_ptr<TSItem> next = nullptr);

// Item texts written in place; the name lets std::make_unique pass a braced list on.
using TClusterItems = std::initializer_list<std::string_view>;

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, std::unique_ptr<TSItem> strings);
    TCluster(const TRect& bounds, TClusterItems strings);
    // Stream constructor: the view part, then Value and Sel (words), EnableMask (32 bits),
    // the item count (word) and the items (strings).
    explicit TCluster(TStream& s);

    void Store(TStream& s) const override;

    void Draw() override;
    // Five entries into a dialog palette: 1 normal text, 2 selected text, 3 normal
    // shortcut, 4 selected shortcut, 5 disabled text.
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    // HelpCtx + Sel; no context stays no context.
    uint16_t GetHelpCtx() const override;

    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // Whether item i is marked; what taking it does; what moving the focus to it does.
    virtual bool Mark(int item);
    virtual void Press(int item);
    virtual void MovedTo(int item);

    // Items can be disabled one by one (bit i of EnableMask); a cluster whose items are all
    // disabled is itself disabled.
    bool ButtonState(int item) const;
    void SetButtonState(uint32_t mask, bool enable);

    uint16_t Value = 0;
    int Sel = 0;
    uint32_t EnableMask = 0xFFFFFFFF;
    std::vector<std::string> Strings;

protected:
    // Draws the items as icon (five cells, e.g. " [ ] ") with marker[Mark(i)] in the middle.
    void DrawBox(std::string_view icon, std::string_view marker);
    int Count() const { return static_cast<int>(Strings.size()); }

private:
    void Init();
    int Column(int item) const;
    int Row(int item) const;
    // The item under a point of the view, or -1.
    int FindSel(TPoint p) const;
    void MoveSel(int item);
    // The item an arrow key leads to from item s (-1 for any other key).
    int Step(uint16_t key, int s) const;
    void HandleMouse(TEvent& event);
    void HandleKey(TEvent& event);
};

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;
    explicit TCheckBoxes(TStream& s) : TCluster(s) {}

    uint16_t StreamType() const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
};

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;
    explicit TRadioButtons(TStream& s) : TCluster(s) {}

    uint16_t StreamType() const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
    void MovedTo(int item) override;
    // Takes the value and puts the focus on the pressed item.
    void SetData(const void* rec) override;
};

}  // namespace tv
