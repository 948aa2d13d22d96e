#include "print_channel_handler.h"

namespace {

const char* const kInvalidArguments = "invalid_arguments";

MethodReply invalid(const char* message = "Invalid arguments") { return MethodReply::error(kInvalidArguments, message); }

MethodReply getPrinters(PrintBackend& backend) {
    EncodableList names;
    for (auto& name : backend.ListPrinterNames()) names.emplace_back(std::move(name));
    return MethodReply::success(std::move(names));
}

MethodReply printWithCopies(const EncodableValue& arguments, PrintBackend& backend) {
    if (!arguments.is<EncodableMap>()) return invalid();

    const EncodableValue* printerName = arguments.find("printerName");
    if (!printerName || printerName->isNull()) return invalid("No printerName provided");
    if (!printerName->is<std::string>()) return invalid();

    const EncodableValue* bitmaps = arguments.find("bitmaps");
    if (!bitmaps || !bitmaps->is<EncodableList>()) return invalid();

    const EncodableValue* copies = arguments.find("copies");
    if (!copies || !copies->is<int32_t>()) return invalid();

    const EncodableValue* isDuplex = arguments.find("isDuplex");
    if (!isDuplex || !isDuplex->is<bool>()) return invalid();

    const EncodableValue* saveName = arguments.find("saveName");
    if (!saveName || saveName->isNull()) return invalid("No saveName provided");
    if (!saveName->is<std::string>()) return invalid();

    std::vector<PrintPage> pages;
    for (const auto& page : *bitmaps->get<EncodableList>()) {
        const EncodableValue* data = page.find("data");
        const EncodableValue* width = page.find("width");
        const EncodableValue* height = page.find("height");
        if (!data || !data->is<EncodableBytes>() || !width || !width->is<int32_t>() || !height ||
            !height->is<int32_t>())
            return invalid();
        // The pages keep pointing into the call's own bytes: nothing is copied.
        pages.push_back({*data->get<EncodableBytes>(), *width->get<int32_t>(), *height->get<int32_t>()});
    }

    return MethodReply::success(backend.PrintBitmaps(*printerName->get<std::string>(), pages,
                                                     *copies->get<int32_t>(), *isDuplex->get<bool>(),
                                                     *saveName->get<std::string>()));
}

}

MethodReply HandlePrintChannelCall(const MethodCall& call, PrintBackend& backend) {
    if (call.method == "getPrinters") return getPrinters(backend);
    if (call.method == "printWithCopies") return printWithCopies(call.arguments, backend);
    return MethodReply::notImplemented();
}
