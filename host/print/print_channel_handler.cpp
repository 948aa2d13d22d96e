/*
 * Turns a decoded channel call into work for the print back end, and what comes back into the
 * reply. ReadPrintRequest checks the arguments and builds the request without touching a back end,
 * so the channel can also use it alone and spool on another thread. HandlePrintChannelCall does
 * both steps on the calling thread and returns once the back end has. No state is kept between
 * calls.
 */
#include "print_channel_handler.h"

namespace {

const char* const kInvalidArguments = "invalid_arguments";

MethodReply invalid(const char* message = "Invalid arguments") { return MethodReply::error(kInvalidArguments, message); }

MethodReply getPrinters(PrintBackend& backend) {
    EncodableList names;
    for (auto& name : backend.ListPrinterNames()) names.emplace_back(std::move(name));
    return MethodReply::success(std::move(names));
}

}

std::variant<PrintRequest, MethodReply> ReadPrintRequest(const EncodableValue& arguments) {
    if (!arguments.is<EncodableMap>()) return invalid();

    // The first failed check decides the reply: with both printerName and bitmaps absent, the
    // answer is "No printerName provided".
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

    PrintRequest request{*printerName->get<std::string>(), {}, *copies->get<int32_t>(), *isDuplex->get<bool>(),
                         *saveName->get<std::string>()};
    // An empty list passes and gives a request with no pages; refusing that is left to the back
    // end.
    const auto& list = *bitmaps->get<EncodableList>();
    request.pages.reserve(list.size());
    for (const auto& page : list) {
        const EncodableValue* data = page.find("data");
        const EncodableValue* width = page.find("width");
        const EncodableValue* height = page.find("height");
        const auto bytes = data ? data->bytes() : std::nullopt;
        // One bad page refuses the whole call. Only types are checked here, so a width of 0
        // passes.
        if (!bytes || !width || !width->is<int32_t>() || !height || !height->is<int32_t>()) return invalid();
        // The pages keep pointing into the call's own bytes: nothing is copied.
        request.pages.push_back({*bytes, *width->get<int32_t>(), *height->get<int32_t>()});
    }
    return request;
}

MethodReply HandlePrintChannelCall(const MethodCall& call, PrintBackend& backend) {
    if (call.method == kGetPrinters) return getPrinters(backend);
    if (call.method != kPrintWithCopies) return MethodReply::notImplemented();
    auto checked = ReadPrintRequest(call.arguments);
    if (auto* reply = std::get_if<MethodReply>(&checked)) return std::move(*reply);
    const PrintRequest& r = std::get<PrintRequest>(checked);
    // A failed job is still a success reply, carrying false.
    return MethodReply::success(backend.PrintBitmaps(r.printerName, r.pages, r.copies, r.isDuplex, r.jobName));
}
