/*
 * Reduces each source's optional content settings to one shown or hidden state per group, then
 * writes such states as a single configuration. printLayersOf loads the default configuration into
 * a PrintSettings, copies each group into the output and pairs the copy with its state;
 * writePrintLayers turns a list of these pairs into the catalogue entry. Groups are matched by
 * object number and generation, which hold only within one document, so states are looked up with
 * the source's group and not with its copy.
 */
#include "tools/pdf_print_layers.h"

#include <qpdf/QPDF.hh>
#include <set>

namespace {

using Groups = std::set<QPDFObjGen>;

// The groups a list names; only indirect ones can be a document's groups.
Groups groupsIn(QPDFObjectHandle list) {
    Groups groups;
    if (!list.isArray()) return groups;
    for (QPDFObjectHandle entry : list.aitems())
        if (entry.isIndirect()) groups.insert(entry.getObjGen());
    return groups;
}

bool listedName(QPDFObjectHandle names, const char* name) {
    if (names.isName()) return names.isNameAndEquals(name);
    if (!names.isArray()) return false;
    for (QPDFObjectHandle entry : names.aitems())
        if (entry.isNameAndEquals(name)) return true;
    return false;
}

// How the default configuration `config` sets the groups for printing.
class PrintSettings {
public:
    // A base state other than /OFF, or none at all, counts as shown.
    explicit PrintSettings(QPDFObjectHandle config)
        : _baseShown(!config.getKey("/BaseState").isNameAndEquals("/OFF")), _on(groupsIn(config.getKey("/ON"))),
          _off(groupsIn(config.getKey("/OFF"))) {
        QPDFObjectHandle events = config.getKey("/AS");
        if (!events.isArray()) return;
        for (QPDFObjectHandle event : events.aitems()) {
            if (!event.isDictionary() || !event.getKey("/Event").isNameAndEquals("/Print")) continue;
            // Readers take an event without its categories for the usage it is named after.
            QPDFObjectHandle category = event.getKey("/Category");
            if (!category.isNull() && !listedName(category, "/Print")) continue;
            // Several print events add up: a group listed by one of them is enough.
            const Groups listed = groupsIn(event.getKey("/OCGs"));
            _printEvent.insert(listed.begin(), listed.end());
        }
    }

    // Later checks win: a group in both /ON and /OFF is hidden, yet shown again if a print event
    // lists it and its PrintState is /ON. Without a usable PrintState the result of the lists
    // stands.
    bool shown(QPDFObjectHandle group) const {
        const QPDFObjGen id = group.getObjGen();
        bool shown = _baseShown;
        if (_on.count(id)) shown = true;
        if (_off.count(id)) shown = false;
        // The print event sets the groups it lists from their print usage.
        if (_printEvent.count(id)) {
            QPDFObjectHandle state = group.getKey("/Usage").getKey("/Print").getKey("/PrintState");
            if (state.isNameAndEquals("/ON")) shown = true;
            if (state.isNameAndEquals("/OFF")) shown = false;
        }
        return shown;
    }

private:
    bool _baseShown;
    Groups _on, _off, _printEvent;
};

}

std::vector<PdfPrintLayer> printLayersOf(QPDF& out, QPDF& source) {
    std::vector<PdfPrintLayer> layers;
    QPDFObjectHandle properties = source.getRoot().getKey("/OCProperties");
    QPDFObjectHandle groups = properties.getKey("/OCGs");
    if (!groups.isArray()) return layers;
    QPDFObjectHandle config = properties.getKey("/D");
    // Without a configuration the empty dictionary makes every group shown.
    const PrintSettings settings(config.isDictionary() ? config : QPDFObjectHandle::newDictionary());
    Groups seen;
    for (QPDFObjectHandle group : groups.aitems()) {
        // The insert comes last so that only real groups are recorded; a group listed twice gives
        // one layer.
        if (!group.isIndirect() || !group.isDictionaryOfType("/OCG") || !seen.insert(group.getObjGen()).second) continue;
        // Renderers read a group's usage (its view state first) ahead of
        // the configuration: the copy carries only the state resolved here.
        QPDFObjectHandle copy = out.copyForeignObject(group);
        // Only the copy loses its usage; the source's group keeps it for the lookup below.
        copy.removeKey("/Usage");
        layers.push_back({copy, settings.shown(group)});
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
    // With everything on by default, only the hidden groups need listing: three layers with one
    // hidden give three entries in /OCGs and one in /OFF.
    config.replaceKey("/BaseState", QPDFObjectHandle::newName("/ON"));
    config.replaceKey("/OFF", hidden);
    QPDFObjectHandle properties = QPDFObjectHandle::newDictionary();
    properties.replaceKey("/OCGs", groups);
    properties.replaceKey("/D", config);
    // This replaces the whole entry, so one call has to receive the layers of all sources.
    out.getRoot().replaceKey("/OCProperties", properties);
}
