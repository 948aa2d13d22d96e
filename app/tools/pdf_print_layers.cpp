#include "tools/pdf_print_layers.h"

#include <qpdf/QPDF.hh>

namespace {

bool listed(QPDFObjectHandle list, QPDFObjectHandle item) {
    if (!list.isArray()) return false;
    for (QPDFObjectHandle entry : list.aitems())
        if (entry.isSameObjectAs(item)) return true;
    return false;
}

bool listedName(QPDFObjectHandle names, const char* name) {
    if (names.isName()) return names.isNameAndEquals(name);
    if (!names.isArray()) return false;
    for (QPDFObjectHandle entry : names.aitems())
        if (entry.isNameAndEquals(name)) return true;
    return false;
}

bool shownInPrint(QPDFObjectHandle config, QPDFObjectHandle group) {
    bool shown = !config.getKey("/BaseState").isNameAndEquals("/OFF");
    if (listed(config.getKey("/ON"), group)) shown = true;
    if (listed(config.getKey("/OFF"), group)) shown = false;
    // The print event sets the groups it lists from their print usage.
    QPDFObjectHandle events = config.getKey("/AS");
    if (!events.isArray()) return shown;
    for (QPDFObjectHandle event : events.aitems()) {
        if (!event.isDictionary() || !event.getKey("/Event").isNameAndEquals("/Print")) continue;
        // Readers take an event without its categories for the usage it is named after.
        QPDFObjectHandle category = event.getKey("/Category");
        if ((!category.isNull() && !listedName(category, "/Print")) || !listed(event.getKey("/OCGs"), group)) continue;
        QPDFObjectHandle state = group.getKey("/Usage").getKey("/Print").getKey("/PrintState");
        if (state.isNameAndEquals("/ON")) shown = true;
        if (state.isNameAndEquals("/OFF")) shown = false;
    }
    return shown;
}

}

std::vector<PdfPrintLayer> printLayersOf(QPDF& out, QPDF& source) {
    std::vector<PdfPrintLayer> layers;
    QPDFObjectHandle properties = source.getRoot().getKey("/OCProperties");
    QPDFObjectHandle groups = properties.getKey("/OCGs");
    if (!groups.isArray()) return layers;
    QPDFObjectHandle config = properties.getKey("/D");
    if (!config.isDictionary()) config = QPDFObjectHandle::newDictionary();
    for (QPDFObjectHandle group : groups.aitems()) {
        if (!group.isIndirect() || !group.isDictionaryOfType("/OCG")) continue;
        layers.push_back({out.copyForeignObject(group), shownInPrint(config, group)});
    }
    return layers;
}

void writePrintLayers(QPDF& out, const std::vector<PdfPrintLayer>& layers) {
    if (layers.empty()) return;
    QPDFObjectHandle groups = QPDFObjectHandle::newArray();
    QPDFObjectHandle hidden = QPDFObjectHandle::newArray();
    for (const PdfPrintLayer& layer : layers) {
        groups.appendItem(layer.group);
        if (!layer.shown) hidden.appendItem(layer.group);
    }
    QPDFObjectHandle config = QPDFObjectHandle::newDictionary();
    config.replaceKey("/BaseState", QPDFObjectHandle::newName("/ON"));
    config.replaceKey("/OFF", hidden);
    QPDFObjectHandle properties = QPDFObjectHandle::newDictionary();
    properties.replaceKey("/OCGs", groups);
    properties.replaceKey("/D", config);
    out.getRoot().replaceKey("/OCProperties", properties);
}
