/*
 * Checks the codec from both ends: values, method calls and replies are encoded and decoded again,
 * while byte lists written by hand pin the format and what has to be refused. roundTrip and
 * samplePageCall serve the tests that go both ways, and nestedClaims builds the messages that are
 * decoded in a child process short of memory. A method call is the value of its name followed by
 * the value of its arguments, so a malformed call can be made by joining bytes. decodeMethodCall
 * and decodeReply have to use up their whole input: missing bytes and bytes left over are both
 * refused.
 */
#include "platform/standard_codec.h"
#include "support/address_space.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <limits>

namespace {

using namespace standard_codec;

// A refused decode is noted without ending the test, and the text "<failed>" comes back in place
// of the value, so the caller's comparison fails too instead of reading an empty optional.
EncodableValue roundTrip(const EncodableValue& v) {
    const EncodableBytes bytes = encodeValue(v);
    auto back = decodeValue(bytes.data(), bytes.size());
    EXPECT_TRUE(back.has_value());
    return back.value_or(EncodableValue("<failed>"));
}

// One map mixes text, int64 and double keys and holds a null, an empty list and a byte list three
// containers down. The bytes include 0 and 255, so a codec that stopped at a zero byte would be
// noticed.
EncodableValue samplePageCall() {
    return EncodableMap{
        {"printerName", "打印机 Ä"},
        {"bitmaps", EncodableList{EncodableMap{{"data", EncodableBytes{0x89, 'P', 'N', 'G', 0, 255}},
                                               {"width", int32_t{2480}},
                                               {"height", int32_t{3508}}}}},
        {"copies", int32_t{3}},
        {"isDuplex", true},
        {"saveName", "合并后文档"},
        {int64_t{7}, EncodableValue()},
        {-2.5, EncodableList{}},
    };
}

TEST(StandardCodec, EveryValueKindRoundTrips) {
    const std::vector<EncodableValue> values = {
        EncodableValue(),
        true,
        false,
        int32_t{0},
        std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max(),
        std::numeric_limits<int64_t>::min(),
        int64_t{1} << 40,
        0.1,
        -1e300,
        "",
        "Brellin门店管理系统",
        std::string(300, 'x'),     // two-byte size
        std::string(70000, 'y'),   // four-byte size
        EncodableBytes{},
        EncodableBytes(1000, 0xab),
        EncodableList{},
        EncodableList{int32_t{1}, "two", EncodableList{EncodableValue()}},
        EncodableMap{},
        samplePageCall(),
    };
    for (const auto& v : values) EXPECT_EQ(roundTrip(v), v) << "kind " << v.index();
}

TEST(StandardCodec, KeepsInt32AndInt64Apart) {
    const EncodableValue small = roundTrip(int32_t{5});
    const EncodableValue wide = roundTrip(int64_t{5});
    EXPECT_TRUE(small.is<int32_t>());
    EXPECT_TRUE(wide.is<int64_t>());
    // Equal numbers of different kinds must not compare equal. Otherwise the round trips above
    // would pass even if an int32 came back as an int64.
    EXPECT_FALSE(small == wide);
}

TEST(StandardCodec, WritesTheDocumentedBytes) {
    struct Case {
        EncodableValue value;
        EncodableBytes bytes;
    };
    // The first byte is the type and numbers follow with the lowest byte first: -2 as an int32 is
    // 0xfffffffe, written fe ff ff ff. Text, byte lists, lists and maps put their size or count
    // next, so the last row reads map, one entry, text of one byte, 'k', null.
    const std::vector<Case> cases = {
        {EncodableValue(), {0}},
        {true, {1}},
        {false, {2}},
        {int32_t{-2}, {3, 0xfe, 0xff, 0xff, 0xff}},
        {int64_t{1}, {4, 1, 0, 0, 0, 0, 0, 0, 0}},
        {1.0, {6, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f}},
        {"ab", {7, 2, 'a', 'b'}},
        {EncodableBytes{9}, {8, 1, 9}},
        {EncodableList{true}, {12, 1, 1}},
        {EncodableMap{{"k", EncodableValue()}}, {13, 1, 7, 1, 'k', 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(encodeValue(c.value), c.bytes);
    // The byte 254 announces a two-byte size, so the size 254 itself needs the longer form: the
    // marker 254, then 254 and 0. In the same form 300 is 254, 0x2c, 0x01.
    const EncodableBytes sized = encodeValue(EncodableBytes(254, 0));
    EXPECT_EQ((EncodableBytes(sized.begin(), sized.begin() + 4)), (EncodableBytes{8, 254, 254, 0}));
}

TEST(StandardCodec, ALargeCallIsWrittenInPlaceFromViewsOfItsByteLists) {
    // Sizes on both sides of the one-byte and two-byte length forms.
    const std::vector<EncodableBytes> pages = {EncodableBytes(3, 7), EncodableBytes(254, 1), EncodableBytes(70000, 2)};
    EncodableList owned, viewed;
    for (const EncodableBytes& page : pages) {
        owned.push_back(EncodableMap{{"data", page}, {"width", int32_t{1}}});
        viewed.push_back(EncodableMap{{"data", EncodableByteView{page}}, {"width", int32_t{1}}});
    }
    const MethodCall asOwned{"printWithCopies", EncodableMap{{"bitmaps", owned}, {"copies", int32_t{2}}}};
    const MethodCall asViewed{"printWithCopies", EncodableMap{{"bitmaps", viewed}, {"copies", int32_t{2}}}};
    const EncodableBytes expected = encodeMethodCall(asOwned);

    // The caller makes the buffer, so the size has to be known exactly before anything is written.
    // A wrong size ends the test here, before the encoder is given the buffer.
    ASSERT_EQ(encodedSize(asViewed), expected.size());
    EncodableBytes out(expected.size());
    std::vector<size_t> offsets;
    // The first view lands at offset 40: 17 bytes for the name, 2 for the map's header, 9 for the
    // key "bitmaps", 2 each for the headers of the list and the inner map, 6 for the key "data"
    // and 2 for type and size.
    encodeMethodCallInto(asViewed, out.data(), out.size(), [&](const EncodableByteView& view, size_t offset) {
        // Told once its bytes are in place.
        EXPECT_TRUE(std::equal(view.bytes.begin(), view.bytes.end(), out.begin() + ptrdiff_t(offset)));
        offsets.push_back(offset);
    });
    EXPECT_EQ(out, expected);
    ASSERT_EQ(offsets.size(), pages.size());

    // Read back as views, the byte lists lie where they were written.
    const auto decoded = decodeMethodCall(out.data(), out.size(), ByteLists::Viewed);
    ASSERT_TRUE(decoded);
    const auto* list = decoded->arguments.find("bitmaps")->get<EncodableList>();
    ASSERT_TRUE(list);
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto bytes = (*list)[i].find("data")->bytes();
        ASSERT_TRUE(bytes);
        // Equal addresses, not just equal bytes: a viewed decode copies no byte list, so the
        // message buffer has to outlive the decoded call.
        EXPECT_EQ(bytes->data(), out.data() + offsets[i]);
        EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), pages[i].begin(), pages[i].end()));
    }
    // The copied form holds the same bytes of its own.
    const auto copied = decodeMethodCall(out.data(), out.size());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->arguments, asOwned.arguments);
}

TEST(StandardCodec, EveryTruncationOfAMessageIsRejected) {
    const EncodableBytes call = encodeMethodCall({"printWithCopies", samplePageCall()});
    ASSERT_TRUE(decodeMethodCall(call.data(), call.size()).has_value());
    // Starts at 0, so the empty message counts as a truncation as well.
    for (size_t n = 0; n < call.size(); ++n)
        EXPECT_FALSE(decodeMethodCall(call.data(), n).has_value()) << "prefix of " << n << " bytes";
    EncodableBytes longer = call;
    // A single 0 is a complete null value, so this shows that even a well-formed value after the
    // arguments is refused.
    longer.push_back(0);
    EXPECT_FALSE(decodeMethodCall(longer.data(), longer.size()).has_value());
}

TEST(StandardCodec, HostileInputIsRejectedWithoutCrashing) {
    const std::vector<EncodableBytes> hostile = {
        {5},                                      // unknown type
        {12, 255, 0xff, 0xff, 0xff, 0xff},        // list claiming 4 G items
        {13, 255, 0xff, 0xff, 0xff, 0x7f, 0},     // map claiming 2 G entries
        {7, 255, 0xff, 0xff, 0xff, 0xff, 'a'},    // text longer than the message
        {8, 254, 0x10},                           // size cut off
        {3, 1, 2},                                // int32 cut off
    };
    for (const auto& bytes : hostile) EXPECT_FALSE(decodeValue(bytes.data(), bytes.size()).has_value());
    EncodableBytes deep(100000, 12);
    // Makes 50000 lists inside each other, every one claiming one item, and the innermost item is
    // missing. The decoder has to come back with a refusal instead of running out of stack.
    for (size_t i = 1; i < deep.size(); i += 2) deep[i] = 1;
    EXPECT_FALSE(decodeValue(deep.data(), deep.size()).has_value());
    EXPECT_FALSE(decodeValue(nullptr, 0).has_value());
    // A call whose name is no text.
    const EncodableBytes badName = {3, 0, 0, 0, 0, 0};
    // Both parts decode, as the int32 0 and a null, so only the kind of the name can be the reason
    // for the refusal.
    EXPECT_FALSE(decodeMethodCall(badName.data(), badName.size()).has_value());
}

// Lists or maps nested 60 deep, each claiming as many items as there are
// bytes left, over a message of `size` bytes whose first innermost item is
// no value at all: every claim is false, so the message is refused.
EncodableBytes nestedClaims(uint8_t type, size_t size) {
    EncodableBytes bytes;
    for (int level = 0; level < 60; ++level) {
        // The headers take 60 * 6 = 360 bytes, so a smaller size would wrap around here. For 1 MiB
        // the first claim is 1048576 - 6 = 1048570, written fa ff 0f 00, and each level claims 6
        // less.
        const size_t left = size - bytes.size() - 6;  // all that follows its own header
        bytes.insert(bytes.end(), {type, 255, uint8_t(left), uint8_t(left >> 8), uint8_t(left >> 16), uint8_t(left >> 24)});
    }
    // The filler 0xee is the byte that is no value. The innermost container meets it as its first
    // item, after all 60 claims have been read.
    bytes.resize(size, 0xee);
    return bytes;
}

TEST(StandardCodec, ClaimedCountsAllocateNothingBeforeTheirItemsDecode) {
    struct Case {
        const char* name;
        uint8_t type;
        size_t size;
    };
    for (const Case c : {Case{"lists, 1 MiB", 12, 1 << 20}, Case{"maps, 1 MiB", 13, 1 << 20},
                         Case{"maps, 8 MiB", 13, 8 << 20}}) {
        SCOPED_TRACE(c.name);
        const EncodableBytes message = nestedClaims(c.type, c.size);
        // The nested claims become the arguments of a call with a proper name, so the call decoder
        // gets as far as reading them. Both buffers exist before the child lowers its ceiling and
        // so do not count against the headroom.
        EncodableBytes call = encodeValue("printWithCopies");
        call.insert(call.end(), message.begin(), message.end());
        // Room made for each claim held 40 to 80 bytes for every byte of the
        // message at each level: gigabytes, past this ceiling.
        EXPECT_EXIT(
            {
                LimitAddressSpace(256 << 20);
                const bool refused = !decodeValue(message.data(), message.size()) &&
                                     !decodeMethodCall(call.data(), call.size(), ByteLists::Viewed);
                std::_Exit(refused ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(StandardCodec, ListsAndMapsGrowToEveryItemTheyHold) {
    EncodableList list;
    EncodableMap map;
    // 100000 is more than two bytes can count, so both containers use the four-byte form, and the
    // decoder has to grow them as items arrive without losing or reordering any.
    for (int32_t i = 0; i < 100000; ++i) {
        list.emplace_back(i);
        map.emplace_back(i, EncodableList{i});
    }
    EXPECT_EQ(roundTrip(list), EncodableValue(list));
    EXPECT_EQ(roundTrip(map), EncodableValue(map));
}

TEST(StandardCodec, NestingUpToTheLimitIsAccepted) {
    EncodableValue v = int32_t{1};
    // Puts kMaxDepth lists around one int32. The number at the bottom lies inside the last
    // permitted list and must still be read.
    for (int i = 0; i < kMaxDepth; ++i) v = EncodableList{v};
    EXPECT_EQ(roundTrip(v), v);
}

TEST(StandardCodec, RepliesRoundTrip) {
    const std::vector<MethodReply> replies = {
        MethodReply::success(EncodableList{"a", "b"}),
        MethodReply::success(),
        MethodReply::error("invalid_arguments", "No saveName provided"),
        MethodReply::error("e", "", EncodableMap{{"line", int32_t{3}}}),
        MethodReply::notImplemented(),
    };
    for (const auto& reply : replies) {
        // For notImplemented the reply is empty, so decodeReply gets size 0, possibly with a null
        // pointer, and has to take that as an answer and not as a truncated message.
        const EncodableBytes bytes = encodeReply(reply);
        auto back = decodeReply(bytes.data(), bytes.size());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->kind, reply.kind);
        EXPECT_EQ(back->value, reply.value);
        EXPECT_EQ(back->errorCode, reply.errorCode);
        EXPECT_EQ(back->errorMessage, reply.errorMessage);
        EXPECT_EQ(back->errorDetails, reply.errorDetails);
    }
    EXPECT_TRUE(encodeReply(MethodReply::notImplemented()).empty());
}

TEST(StandardCodec, MalformedRepliesAreRejected) {
    // The last two rows hold a code, a message and details that each decode and leave nothing
    // over, so they can be refused only for the kind of the code or the message.
    const std::vector<EncodableBytes> bad = {
        {2, 0},                    // unknown status
        {0},                       // success without a value
        {0, 1, 1},                 // trailing byte
        {1, 3, 0, 0, 0, 0, 0, 0},  // error code that is no text
        {1, 7, 1, 'c', 1, 0},      // message that is a boolean
    };
    for (const auto& bytes : bad) EXPECT_FALSE(decodeReply(bytes.data(), bytes.size()).has_value());
}

}
