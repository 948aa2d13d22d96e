/*
 * Calls HandlePrintChannelCall directly with plain values and a fake back end, so neither a
 * channel nor a printer is needed. The tests start from one valid argument map and alter copies of
 * it, one or two keys at a time. They then compare the reply (a success, an error or not
 * implemented) with what the fake recorded: the job it was handed and how many came. A rejected
 * call must leave that count at zero.
 */
#include "fake_print_backend.h"
#include "print/print_channel_handler.h"

#include <gtest/gtest.h>

namespace {

// The default bytes are no PNG: the handler hands page data on without decoding it, so a few
// distinct bytes are enough to tell pages apart.
EncodableValue page(EncodableBytes data = {1, 2, 3}, int32_t width = 2480, int32_t height = 3508) {
    return EncodableMap{{"data", std::move(data)}, {"width", width}, {"height", height}};
}

EncodableMap validArguments() {
    return EncodableMap{
        {"printerName", "测试打印机"},
        {"bitmaps", EncodableList{page({1, 2, 3}), page({4, 5}, 10, 20)}},
        {"copies", int32_t{3}},
        {"isDuplex", true},
        {"saveName", "合并后文档.pdf"},
    };
}

// Works on its own copy, so the caller's map keeps its keys. A key that is not there is passed
// over. Wrapped around with(), it breaks two arguments at once.
EncodableMap without(EncodableMap map, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        std::erase_if(map, [&](const auto& e) { return e.first == EncodableValue(key); });
    return map;
}

// Replaces a value that is already there and adds nothing: for a key missing from the map, the
// result equals the input.
EncodableMap with(EncodableMap map, const char* key, EncodableValue value) {
    for (auto& [k, v] : map)
        if (k == EncodableValue(key)) v = value;
    return map;
}

TEST(PrintChannelHandler, GetPrintersListsTheNamesAndNeverFails) {
    FakePrintBackend backend;
    MethodReply empty = HandlePrintChannelCall({"getPrinters", {}}, backend);
    ASSERT_TRUE(empty.isSuccess());
    EXPECT_EQ(empty.value, EncodableValue(EncodableList{}));

    backend.printers = {"HP LaserJet", "测试打印机-PDF"};
    // Whatever is sent along is ignored.
    MethodReply listed = HandlePrintChannelCall({"getPrinters", int32_t{5}}, backend);
    ASSERT_TRUE(listed.isSuccess());
    EXPECT_EQ(listed.value, EncodableValue(EncodableList{"HP LaserJet", "测试打印机-PDF"}));
}

TEST(PrintChannelHandler, UnknownMethodsAreNotImplemented) {
    FakePrintBackend backend;
    // These arguments would be valid for printWithCopies, so the method name alone decides the
    // answer.
    EXPECT_TRUE(HandlePrintChannelCall({"print", validArguments()}, backend).isNotImplemented());
    EXPECT_TRUE(HandlePrintChannelCall({"", {}}, backend).isNotImplemented());
    EXPECT_EQ(backend.jobs, 0);
}

TEST(PrintChannelHandler, PrintWithCopiesHandsTheJobToTheBackEnd) {
    // A back end that answers false still gives a success reply, carrying false; it does not
    // become an error reply.
    for (bool result : {true, false}) {
        FakePrintBackend backend;
        backend.result = result;
        MethodReply reply = HandlePrintChannelCall({"printWithCopies", validArguments()}, backend);
        ASSERT_TRUE(reply.isSuccess());
        EXPECT_EQ(reply.value, EncodableValue(result));
        ASSERT_TRUE(backend.job);
        EXPECT_EQ(backend.job->printerName, "测试打印机");
        // Pages and sizes are parallel lists in call order: the bytes {4, 5} at index 1 belong to
        // the size 10 x 20 at index 1.
        EXPECT_EQ(backend.job->pages, (std::vector<std::vector<uint8_t>>{{1, 2, 3}, {4, 5}}));
        EXPECT_EQ(backend.job->sizes, (std::vector<std::pair<int32_t, int32_t>>{{2480, 3508}, {10, 20}}));
        EXPECT_EQ(backend.job->copies, 3);
        EXPECT_TRUE(backend.job->isDuplex);
        EXPECT_EQ(backend.job->jobName, "合并后文档.pdf");
    }
}

TEST(PrintChannelHandler, AnEmptyPageListStillReachesTheBackEnd) {
    // The back end answers false and starts no job for it.
    FakePrintBackend backend;
    // The fake returns what it is told, so false is set here. What is tested is that the handler
    // passes the empty list on instead of rejecting it.
    backend.result = false;
    MethodReply reply = HandlePrintChannelCall({"printWithCopies", with(validArguments(), "bitmaps", EncodableList{})}, backend);
    EXPECT_EQ(reply.value, EncodableValue(false));
    ASSERT_TRUE(backend.job);
    EXPECT_TRUE(backend.job->pages.empty());
}

TEST(PrintChannelHandler, ArgumentChecksRunInOrderBeforeAnythingIsPrinted) {
    // Rows with two faults pin the order of the checks. With copies as the text "3" and saveName
    // gone, the answer is "Invalid arguments", so copies is checked before saveName. With a number
    // in place of a page and saveName gone, it is "No saveName provided", so the pages are looked
    // at after saveName.
    struct Case {
        const char* what;
        EncodableValue arguments;
        const char* message;
    };
    // A name that is absent or null has a message of its own; a name of the wrong type gets this
    // one. Numbers are not converted: copies of 3 is refused as int64 or as a real, although the
    // value would fit.
    const char* kInvalid = "Invalid arguments";
    const std::vector<Case> cases = {
        {"not a map", EncodableList{}, kInvalid},
        {"nothing", EncodableValue(), kInvalid},
        {"no printerName", without(validArguments(), {"printerName"}), "No printerName provided"},
        {"printerName nothing", with(validArguments(), "printerName", {}), "No printerName provided"},
        {"no printerName nor saveName", without(validArguments(), {"printerName", "saveName"}), "No printerName provided"},
        {"printerName no text", with(validArguments(), "printerName", int32_t{1}), kInvalid},
        {"printerName bad, saveName missing", without(with(validArguments(), "printerName", true), {"saveName"}), kInvalid},
        {"no bitmaps", without(validArguments(), {"bitmaps"}), kInvalid},
        {"bitmaps no list", with(validArguments(), "bitmaps", page()), kInvalid},
        {"no copies", without(validArguments(), {"copies"}), kInvalid},
        {"copies int64", with(validArguments(), "copies", int64_t{3}), kInvalid},
        {"copies real", with(validArguments(), "copies", 3.0), kInvalid},
        {"no isDuplex", without(validArguments(), {"isDuplex"}), kInvalid},
        {"isDuplex int", with(validArguments(), "isDuplex", int32_t{1}), kInvalid},
        {"bad copies before missing saveName", without(with(validArguments(), "copies", "3"), {"saveName"}), kInvalid},
        {"no saveName", without(validArguments(), {"saveName"}), "No saveName provided"},
        {"saveName nothing", with(validArguments(), "saveName", {}), "No saveName provided"},
        {"saveName no text", with(validArguments(), "saveName", EncodableBytes{}), kInvalid},
        {"missing saveName before a bad page", without(with(validArguments(), "bitmaps", EncodableList{int32_t{1}}), {"saveName"}), "No saveName provided"},
        {"page no map", with(validArguments(), "bitmaps", EncodableList{page(), "page"}), kInvalid},
        {"page without data", with(validArguments(), "bitmaps", EncodableList{EncodableMap{{"width", int32_t{1}}, {"height", int32_t{1}}}}), kInvalid},
        {"page data a text", with(validArguments(), "bitmaps", EncodableList{EncodableMap{{"data", "png"}, {"width", int32_t{1}}, {"height", int32_t{1}}}}), kInvalid},
        {"page width int64", with(validArguments(), "bitmaps", EncodableList{EncodableMap{{"data", EncodableBytes{1}}, {"width", int64_t{1}}, {"height", int32_t{1}}}}), kInvalid},
        {"page without height", with(validArguments(), "bitmaps", EncodableList{EncodableMap{{"data", EncodableBytes{1}}, {"width", int32_t{1}}}}), kInvalid},
    };
    for (const auto& c : cases) {
        // A new fake for each row, so that the count of jobs below speaks for this row alone.
        FakePrintBackend backend;
        MethodReply reply = HandlePrintChannelCall({"printWithCopies", c.arguments}, backend);
        ASSERT_TRUE(reply.isError()) << c.what;
        EXPECT_EQ(reply.errorCode, "invalid_arguments") << c.what;
        EXPECT_EQ(reply.errorMessage, c.message) << c.what;
        EXPECT_TRUE(reply.errorDetails.isNull()) << c.what;
        EXPECT_EQ(backend.jobs, 0) << c.what;
    }
}

}
