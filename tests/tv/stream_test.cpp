/*
 * Checks the byte format, error handling and object storage of TStream by way of TMemoryStream.
 * Most tests write values, compare the raw bytes, seek back to 0 and read again; others start from
 * handmade bytes to provoke an error. Objects travel as a type number followed by what their Store
 * writes, and are rebuilt by the builder registered for that number. The registrations in
 * SetUpTestSuite must therefore come before the object tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stream_model.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace tv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A storable test object: a number, a name and an optional nested object.
constexpr std::uint16_t otTestNode = 60001;
constexpr std::uint16_t otTestLeaf = 60002;
// This number is not registered at all, while otNoBuilder is registered with a null builder. Both
// must fail in the same way.
constexpr std::uint16_t otUnregistered = 60099;
constexpr std::uint16_t otNoBuilder = 60003;

class TTestNode : public TStreamable {
public:
    TTestNode(std::int16_t aValue, std::string aName) : Value(aValue), Name(std::move(aName)) {}
    // Loads the child through GetAs, which calls this constructor again for each nested node until
    // a zero type number gives null.
    explicit TTestNode(TStream& s) : Value(s.ReadInteger()), Name(s.ReadStr()), Child(s.GetAs<TTestNode>()) {}

    std::uint16_t StreamType() const override { return otTestNode; }
    void Store(TStream& s) const override {
        s.WriteInteger(Value);
        s.WriteStr(Name);
        // A missing child is written as a zero type number, which ends the chain when loading.
        s.Put(Child.get());
    }

    // Members are initialized in the order of declaration, whatever order the constructor lists.
    // These three must stay in the order Store writes them, or loading would read the wrong bytes.
    std::int16_t Value;
    std::string Name;
    std::unique_ptr<TTestNode> Child;
};

// A different storable type, to check GetAs.
class TTestLeaf : public TStreamable {
public:
    TTestLeaf() = default;
    explicit TTestLeaf(TStream& s) : Byte(s.ReadByte()) {}
    std::uint16_t StreamType() const override { return otTestLeaf; }
    void Store(TStream& s) const override { s.WriteByte(Byte); }
    std::uint8_t Byte = 0x5A;
};

// Inherits a working Store, so a failing Put can only come from the type number.
class TUnregistered : public TTestLeaf {
public:
    std::uint16_t StreamType() const override { return otUnregistered; }
};

class TNoBuilder : public TTestLeaf {
public:
    std::uint16_t StreamType() const override { return otNoBuilder; }
};

class StreamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterType(otTestNode, &BuildStreamable<TTestNode>);
        RegisterType(otTestLeaf, &BuildStreamable<TTestLeaf>);
        RegisterType(otNoBuilder, nullptr);
    }
};

TEST_F(StreamTest, PrimitivesAreLittleEndian) {
    TMemoryStream s;
    s.WriteByte(0xAB);
    s.WriteWord(0x1234);
    s.WriteInteger(-2);
    s.WriteLong(-0x12345678);
    s.WriteDWord(0xA1B2C3D4u);
    // -2 is stored as FE FF, and -0x12345678 is EDCBA988 in two's complement, so its bytes are 88
    // A9 CB ED.
    EXPECT_EQ(s.Data(), (Bytes{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0x88, 0xA9, 0xCB, 0xED, 0xD4, 0xC3, 0xB2, 0xA1}));
    s.Seek(0);
    EXPECT_EQ(s.ReadByte(), 0xAB);
    EXPECT_EQ(s.ReadWord(), 0x1234);
    EXPECT_EQ(s.ReadInteger(), -2);
    EXPECT_EQ(s.ReadLong(), -0x12345678);
    EXPECT_EQ(s.ReadDWord(), 0xA1B2C3D4u);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST_F(StreamTest, StringsAreLengthPrefixed) {
    TMemoryStream s;
    s.WriteStr("AB");
    s.WriteStr("");
    s.WriteStr(std::string(300, 'x'));  // only 255 fit a length byte
    // "AB" takes offsets 0 to 2, the empty string 3, and the long one 4 to 259: a length byte and
    // 255 characters.
    ASSERT_EQ(s.Data().size(), 3u + 1u + 256u);
    EXPECT_EQ(s.Data()[0], 2);
    EXPECT_EQ(s.Data()[1], 'A');
    EXPECT_EQ(s.Data()[3], 0);
    EXPECT_EQ(s.Data()[4], 255);
    s.Seek(0);
    EXPECT_EQ(s.ReadStr(), "AB");
    EXPECT_EQ(s.ReadStr(), "");
    EXPECT_EQ(s.ReadStr(10), std::string(10, 'x'));  // cut, but the whole string consumed
    EXPECT_EQ(s.Remaining(), 0u);
    EXPECT_EQ(s.Status, stOk);
}

TEST_F(StreamTest, FixedStringFieldHasConstantSize) {
    TMemoryStream s;
    s.WriteFixedStr("C:\\KELVA", 67);
    s.WriteFixedStr(std::string(80, 'y'), 67);
    // Each field takes a length byte and 67 characters, whatever the text's length, so the second
    // one starts at offset 68.
    ASSERT_EQ(s.Data().size(), 2u * 68u);
    EXPECT_EQ(s.Data()[0], 8);
    // The path has 8 characters at offsets 1 to 8, which makes 9 the first unused byte.
    EXPECT_EQ(s.Data()[9], 0);  // unused bytes are zero
    EXPECT_EQ(s.Data()[68], 67);
    s.Seek(0);
    EXPECT_EQ(s.ReadFixedStr(67), "C:\\KELVA");
    EXPECT_EQ(s.ReadFixedStr(67), std::string(67, 'y'));

    // A stored length above the field size keeps the field only.
    Bytes field(69, 'z');
    field[0] = 200;
    TMemoryStream damaged(field);
    EXPECT_EQ(damaged.ReadFixedStr(67), std::string(67, 'z'));
    // The field took exactly 68 of the 69 bytes, not the 200 its length byte claims, so one byte
    // is left to read.
    EXPECT_EQ(damaged.ReadByte(), 'z');
    EXPECT_EQ(damaged.Status, stOk);
}

struct TruncatedCase {
    const char* Name;
    Bytes Data;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*ReadIt)(TStream&);
};

TEST_F(StreamTest, TruncatedDataGivesReadErrorAndZeros) {
    const TruncatedCase cases[] = {
        {"word", {0x01}, [](TStream& s) { EXPECT_EQ(s.ReadWord(), 0); }},
        {"long", {1, 2, 3}, [](TStream& s) { EXPECT_EQ(s.ReadLong(), 0); }},
        {"string", {5, 'a', 'b'}, [](TStream& s) { EXPECT_EQ(s.ReadStr(), ""); }},
        {"fixed string", {3, 'a', 'b', 'c'}, [](TStream& s) { EXPECT_EQ(s.ReadFixedStr(10), ""); }},
        {"chars", {'a'}, [](TStream& s) { EXPECT_EQ(s.ReadChars(60000), ""); }},
        {"skip", {'a'}, [](TStream& s) { s.Skip(2); }},
        {"object", {0x51}, [](TStream& s) { EXPECT_EQ(s.Get(), nullptr); }},
        {"object data",
         {0x61, 0xEA, 0x07},
         [](TStream& s) {
             // 61 EA is otTestNode, but the single byte after it is too short for the number. The
             // builder still runs and the failed reads give 0 and an empty name.
             auto node = s.GetAs<TTestNode>();
             ASSERT_NE(node, nullptr);  // built from what was there
             EXPECT_EQ(node->Value, 0);
             EXPECT_EQ(node->Name, "");
         }},
    };
    for (const TruncatedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream s(c.Data);
        c.ReadIt(s);
        // Checked here for all cases, so the lambdas need to test only the values returned.
        EXPECT_EQ(s.Status, stReadError);
        // The error sticks: later reads give zeros even where bytes remain.
        EXPECT_EQ(s.ReadByte(), 0);
        EXPECT_EQ(s.Status, stReadError);
    }
}

TEST_F(StreamTest, FirstErrorIsKeptUntilReset) {
    TMemoryStream s(Bytes{7, 8});
    // With two bytes, 2 is the last valid position.
    s.Seek(3);
    EXPECT_EQ(s.Status, stError);
    s.ReadWord();
    // The read fails too, but does not replace stError with stReadError.
    EXPECT_EQ(s.Status, stError);
    s.WriteByte(1);
    EXPECT_EQ(s.Data(), (Bytes{7, 8}));  // writes are dropped while in error
    s.Reset();
    EXPECT_EQ(s.Status, stOk);
    // Sets the position anew instead of relying on where the failed calls left it.
    s.Seek(1);
    EXPECT_EQ(s.ReadByte(), 8);
}

TEST_F(StreamTest, WriteOverwritesAndTruncateCuts) {
    TMemoryStream s(Bytes{1, 2, 3, 4});
    s.Seek(1);
    s.WriteWord(0x0909);
    // Two bytes written at position 1 replace 2 and 3; the 4 behind them stays.
    EXPECT_EQ(s.Data(), (Bytes{1, 9, 9, 4}));
    s.Seek(2);
    s.Truncate();
    EXPECT_EQ(s.Data(), (Bytes{1, 9}));
    EXPECT_EQ(s.GetSize(), 2u);
}

TEST_F(StreamTest, MixedReadsWritesAndSeeksMatchAPlainVector) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        TMemoryStream s;
        TStreamModel model;
        // Stream and model both start empty, as the comparison requires. Three seeds give three
        // different runs of 3000 steps.
        RunAgainstModel(s, model, seed, 3000, true);
        EXPECT_EQ(s.Data(), model.Bytes);
    }
}

TEST_F(StreamTest, DataHoldsBytesJustWrittenAndAnErrorKeepsThem) {
    TMemoryStream s;
    for (int i = 0; i < 3000; ++i) s.WriteWord(static_cast<std::uint16_t>(i));
    ASSERT_EQ(s.Data().size(), 6000u);
    // The last word written is 2999, with its low byte at offset 5998.
    EXPECT_EQ(s.Data()[5998] | (s.Data()[5999] << 8), 2999);
    s.WriteByte(7);
    s.Seek(9000);  // past the end
    EXPECT_EQ(s.Status, stError);
    s.WriteByte(8);
    // 6000 bytes and the 7 make 6001; the 8 came after the failed seek and was dropped.
    ASSERT_EQ(s.Data().size(), 6001u);
    EXPECT_EQ(s.Data().back(), 7);
}

TEST_F(StreamTest, ObjectsRoundTripWithTypeNumbers) {
    TTestNode root(-5, "root");
    root.Child = std::make_unique<TTestNode>(7, "kid");
    TMemoryStream s;
    s.Put(&root);
    s.Put(nullptr);
    // FB FF is -5. The first zero word at the end is the kid's missing child, the second the null
    // object put by itself.
    EXPECT_EQ(s.Data(),
              (Bytes{0x61, 0xEA, 0xFB, 0xFF, 4, 'r', 'o', 'o', 't', 0x61, 0xEA, 7, 0, 3, 'k', 'i', 'd', 0, 0, 0, 0}));
    s.Seek(0);
    auto back = s.GetAs<TTestNode>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Value, -5);
    EXPECT_EQ(back->Name, "root");
    ASSERT_NE(back->Child, nullptr);
    EXPECT_EQ(back->Child->Name, "kid");
    EXPECT_EQ(back->Child->Child, nullptr);
    // A stored null reads back as null with the status still stOk, so callers must check the
    // status to tell it from a failure.
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stOk);
}

TEST_F(StreamTest, UnknownTypeNumberIsAGetError) {
    for (std::uint16_t type : {otUnregistered, otNoBuilder}) {
        // Builds the number low byte first. The three bytes after it show that the failure is not
        // due to missing data.
        TMemoryStream s(Bytes{static_cast<std::uint8_t>(type & 0xFF), static_cast<std::uint8_t>(type >> 8), 1, 2, 3});
        EXPECT_EQ(s.Get(), nullptr);
        EXPECT_EQ(s.Status, stGetError);
        EXPECT_EQ(s.ErrorInfo, type);
    }
}

TEST_F(StreamTest, GetAsRejectsAnotherType) {
    TTestLeaf leaf;
    TMemoryStream s;
    s.Put(&leaf);
    s.Seek(0);
    EXPECT_EQ(s.GetAs<TTestNode>(), nullptr);
    EXPECT_EQ(s.Status, stGetError);
    // ErrorInfo names the type that was found, not the one asked for.
    EXPECT_EQ(s.ErrorInfo, otTestLeaf);
}

TEST_F(StreamTest, PutOfTypeWithoutBuilderWritesNothing) {
    TUnregistered unregistered;
    TNoBuilder noBuilder;
    for (const TStreamable* object :
         {static_cast<const TStreamable*>(&unregistered), static_cast<const TStreamable*>(&noBuilder)}) {
        TMemoryStream s;
        s.Put(object);
        EXPECT_EQ(s.Status, stPutError);
        EXPECT_EQ(s.ErrorInfo, object->StreamType());
        // The type is checked before anything is written, so a refused object leaves no stray
        // number in the stream.
        EXPECT_TRUE(s.Data().empty());
    }
}

TEST_F(StreamTest, DeepNestingIsRefused) {
    // Each level: type 60001, value 0, empty name, then the next object.
    Bytes data;
    // Twice the allowed depth, and the closing zero word makes the data complete, so only the
    // nesting limit can cause the error.
    for (int level = 0; level < 2 * MaxObjectDepth; ++level) {
        data.insert(data.end(), {0x61, 0xEA, 0, 0, 0});
    }
    data.insert(data.end(), {0, 0});
    TMemoryStream s(data);
    auto node = s.GetAs<TTestNode>();
    // The outer nodes are still returned although the chain was cut, so a non-null result alone
    // does not mean success.
    EXPECT_NE(node, nullptr);
    EXPECT_EQ(s.Status, stGetError);
}

TEST(TypeRegistry, SameBuilderAgainIsHarmlessAnotherIsRefused) {
    // A number that the other tests here do not use, because a registration outlasts the call that
    // made it.
    constexpr std::uint16_t type = 60500;
    EXPECT_TRUE(RegisterType(type, &BuildStreamable<TTestLeaf>));
    EXPECT_TRUE(RegisterType(type, &BuildStreamable<TTestLeaf>));
    EXPECT_FALSE(RegisterType(type, &BuildStreamable<TTestNode>));
    // The refused attempt must leave the first builder in place.
    EXPECT_EQ(FindBuilder(type), &BuildStreamable<TTestLeaf>);
    // 0 marks a null object in the stream and so cannot be a type number.
    EXPECT_FALSE(RegisterType(0, &BuildStreamable<TTestLeaf>));
    EXPECT_FALSE(IsTypeRegistered(0));
    EXPECT_FALSE(IsTypeRegistered(60501));
    EXPECT_EQ(FindBuilder(60501), nullptr);
}

}  // namespace
}  // namespace tv
