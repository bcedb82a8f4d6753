/*
 * Sends views, groups and a desktop through a memory stream and checks what comes back. The round
 * trips write with Put, rewind with Seek(0) and rebuild the object with GetAs, which finds the
 * constructor through the types registered in SetUp. The remaining tests cut an image short and
 * look at the stream's status. LinkedView adds a pointer between siblings, which can be resolved
 * only when both views exist.
 */
#include <gtest/gtest.h>

#include "test_app.h"
#include "tv/desk_top.h"
#include "tv/memory_stream.h"

using namespace tv;

namespace {

// A view that links to a peer in its group, as an editor does to its scroll bars.
class LinkedView : public TView {
public:
    static constexpr uint16_t Type = 4000;
    explicit LinkedView(const TRect& r) : TView(r) {}
    // Reads in the order Store writes: the base fields, then the link. The view it names may come
    // later in the image, so Peer can't be relied on before Awaken.
    explicit LinkedView(TStream& s) : TView(s) { s.GetPeerViewPtr(Peer); }
    uint16_t StreamType() const override { return Type; }
    void Store(TStream& s) const override {
        TView::Store(s);
        s.PutPeerViewPtr(Peer);
    }
    // Keeps a copy of the link as it is at the moment of the call, so a test can tell whether it
    // was resolved before or only after awakening.
    void Awaken() override {
        PeerWhenAwakened = Peer;
        ++Awakened;
    }
    TView* Peer = nullptr;
    TView* PeerWhenAwakened = nullptr;
    int Awakened = 0;
};

class ViewStream : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterViews();
        // Ties the number returned by StreamType to the stream constructor; without it the loader
        // could not build a LinkedView.
        RegisterType(LinkedView::Type, &BuildStreamable<LinkedView>);
    }
};

TEST_F(ViewStream, ViewFieldsSurviveAndTransientStatesDoNot) {
    TView v(TRect(3, 4, 13, 9));
    v.Cursor = TPoint(2, 1);
    v.GrowMode = gfGrowHiX;
    v.DragMode = dmDragMove | dmLimitAll;
    v.HelpCtx = 0x1234;
    v.Options = ofSelectable | ofTileable;
    v.EventMask = evKeyDown;
    v.State = sfVisible | sfCursorVis | sfFocused | sfSelected;
    TMemoryStream s;
    s.Put(&v);
    s.Seek(0);
    std::unique_ptr<TView> back = s.GetAs<TView>();
    ASSERT_TRUE(back);
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(back->GetBounds(), TRect(3, 4, 13, 9));
    EXPECT_EQ(back->Cursor, TPoint(2, 1));
    EXPECT_EQ(back->GrowMode, gfGrowHiX);
    EXPECT_EQ(back->DragMode, dmDragMove | dmLimitAll);
    EXPECT_EQ(back->HelpCtx, 0x1234);
    EXPECT_EQ(back->Options, ofSelectable | ofTileable);
    EXPECT_EQ(back->EventMask, evKeyDown);
    // sfFocused and sfSelected describe the running program, so they are dropped, while the other
    // two states are kept.
    EXPECT_EQ(back->State, sfVisible | sfCursorVis);
}

// The image is read as one record when it is all there; cut short, it keeps what came before
// the cut, as reading field by field does.
TEST_F(ViewStream, ACutImageKeepsTheFieldsBeforeTheCut) {
    TView v(TRect(3, 4, 13, 9));
    v.Cursor = TPoint(2, 1);
    v.HelpCtx = 0x1234;
    TMemoryStream whole;
    // Store writes the fields without the type number that Put adds, so the stream constructor of
    // TView can read the image directly.
    v.Store(whole);
    const std::vector<uint8_t>& bytes = whole.Data();
    // Origin, size and cursor: six integers.
    TMemoryStream cut(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12));
    // Twelve bytes hold six 16-bit integers, so the read fails right after Cursor and the fields
    // that follow stay 0.
    TView back(cut);
    EXPECT_EQ(cut.Status, stReadError);
    EXPECT_EQ(back.GetBounds(), TRect(3, 4, 13, 9));
    EXPECT_EQ(back.Cursor, TPoint(2, 1));
    EXPECT_EQ(back.HelpCtx, 0);
    EXPECT_EQ(back.EventMask, 0);
}

TEST_F(ViewStream, GroupKeepsOrderCurrentViewAndPeerLinks) {
    TGroup g(TRect(0, 0, 20, 10));
    auto* a = g.Insert(std::make_unique<LinkedView>(TRect(0, 0, 1, 1)));
    auto* b = g.Insert(std::make_unique<LinkedView>(TRect(1, 0, 2, 1)));
    auto* c = g.Insert(std::make_unique<LinkedView>(TRect(2, 0, 3, 1)));
    a->Options |= ofSelectable;
    b->Options |= ofSelectable;
    a->Peer = c;  // a link to a view stored after it
    c->Peer = b;
    g.SetCurrent(a, TGroup::normalSelect);
    TMemoryStream s;
    s.Put(&g);
    s.Seek(0);
    std::unique_ptr<TGroup> back = s.GetAs<TGroup>();
    ASSERT_TRUE(back);
    ASSERT_TRUE(s.Ok());
    ASSERT_EQ(back->Subviews().size(), 3u);
    // Each insert goes to the front, so the order from the front is c, b, a. At counts from 1,
    // which makes At(2) the middle view b.
    auto* a2 = dynamic_cast<LinkedView*>(back->Last());
    auto* b2 = dynamic_cast<LinkedView*>(back->At(2));
    auto* c2 = dynamic_cast<LinkedView*>(back->First());
    ASSERT_TRUE(a2 && b2 && c2);
    EXPECT_EQ(a2->Origin.X, 0);
    EXPECT_EQ(c2->Origin.X, 2);
    EXPECT_EQ(a2->Peer, c2);
    EXPECT_EQ(c2->Peer, b2);
    EXPECT_EQ(a2->Awakened, 1);
    EXPECT_EQ(a2->PeerWhenAwakened, c2);  // awakened once the links were in place
    // A null link is stored as well and comes back null.
    EXPECT_EQ(b2->Peer, nullptr);
    EXPECT_EQ(back->Current, a2);
    EXPECT_EQ(a2->Owner, back.get());
}

TEST_F(ViewStream, DesktopFindsItsBackgroundAgain) {
    TDeskTop desk(TRect(0, 0, 30, 10));
    // A value other than the usual 0xB0 shows that the loaded background is the stored one and not
    // a fresh default.
    desk.Background->Pattern = 0xB1;
    TMemoryStream s;
    s.Put(&desk);
    s.Seek(0);
    std::unique_ptr<TDeskTop> back = s.GetAs<TDeskTop>();
    ASSERT_TRUE(back);
    ASSERT_NE(back->Background, nullptr);
    EXPECT_EQ(back->Background->Pattern, 0xB1);
    // The pointer has to lead to the copy's own subview, not to that of the desktop that was
    // stored.
    EXPECT_EQ(back->Background->Owner, back.get());
}

TEST_F(ViewStream, TruncatedGroupImageFailsCleanly) {
    TGroup g(TRect(0, 0, 20, 10));
    g.Insert(std::make_unique<TView>(TRect(0, 0, 1, 1)));
    g.Insert(std::make_unique<TView>(TRect(1, 0, 2, 1)));
    TMemoryStream s;
    s.Put(&g);
    std::vector<uint8_t> bytes = s.Data();
    // Tries each shorter length, the empty image included. The full length is left out because it
    // would load without an error.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        TMemoryStream part(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        // Holds whatever Get hands back, so that it is freed at the end of each pass.
        std::unique_ptr<TStreamable> obj = part.Get();
        EXPECT_FALSE(part.Ok()) << cut;
    }
}

}  // namespace
