#include "pdf_spool.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

}

struct PdfSpool::Pages : QPDFObjectHandle::StreamDataProvider {
    struct Source {
        std::vector<std::span<const uint8_t>> idat;  // the PNG's own, handed on as they are
        std::vector<uint8_t> deflated;               // or decoded rows, kept here
    };

    QPDF pdf;
    QSizeF pagePoints;
    std::map<QPDFObjGen, Source> sources;
    std::shared_ptr<QPDFObjectHandle::StreamDataProvider> self;

    void provideStreamData(QPDFObjGen const& og, Pipeline* out) override {
        const Source& source = sources.at(og);
        if (!source.deflated.empty()) out->write(source.deflated.data(), source.deflated.size());
        for (const auto& chunk : source.idat) out->write(chunk.data(), chunk.size());
    }

    void page(QPDFObjectHandle image, QRectF at) {
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle content = QPDFObjectHandle::newStream(&pdf, std::string());
        // A blank page has no image: a handle that was never made.
        if (image.isInitialized()) {
            QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
            xobjects.replaceKey("/Im0", image);
            resources.replaceKey("/XObject", xobjects);
            // PDF counts from the bottom left.
            const double bottom = pagePoints.height() - at.bottom();
            content.replaceStreamData("q " + number(at.width()) + " 0 0 " + number(at.height()) + " " +
                                          number(at.left()) + " " + number(bottom) + " cm /Im0 Do Q\n",
                                      QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        }
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                         0, 0, pagePoints.width(), pagePoints.height())));
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", content);
        pdf.addPage(page, false);
    }

    QPDFObjectHandle image(int width, int height, int channels, Source source) {
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
        QPDFObjectHandle dict = stream.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
        dict.replaceKey("/Width", QPDFObjectHandle::newInteger(width));
        dict.replaceKey("/Height", QPDFObjectHandle::newInteger(height));
        dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(channels == 1 ? "/DeviceGray" : "/DeviceRGB"));
        // Rows behind PNG filter bytes, each its own filter.
        QPDFObjectHandle parameters = QPDFObjectHandle::newDictionary();
        parameters.replaceKey("/Predictor", QPDFObjectHandle::newInteger(15));
        parameters.replaceKey("/Colors", QPDFObjectHandle::newInteger(channels));
        parameters.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        parameters.replaceKey("/Columns", QPDFObjectHandle::newInteger(width));
        sources.emplace(stream.getObjGen(), std::move(source));
        stream.replaceStreamData(self, QPDFObjectHandle::newName("/FlateDecode"), parameters);
        return stream;
    }
};

PdfSpool::PdfSpool(QSizeF pagePoints) : _pages(std::make_unique<Pages>()) {
    _pages->pdf.emptyPDF();
    _pages->pagePoints = pagePoints;
    // The provider is the page list itself; qpdf holds it shared, so it
    // gets a hold that does not own it.
    _pages->self = std::shared_ptr<QPDFObjectHandle::StreamDataProvider>(_pages.get(), [](auto*) {});
}

PdfSpool::~PdfSpool() = default;

void PdfSpool::addPage(const PngImageData& image, QRectF at) {
    _pages->page(_pages->image(image.width, image.height, image.channels, {image.idat, {}}), at);
}

void PdfSpool::addDecodedPage(DeflatedImage image, QRectF at) {
    const int width = image.width, height = image.height, channels = image.grey ? 1 : 3;
    _pages->page(_pages->image(width, height, channels, {{}, std::move(image.data)}), at);
}

void PdfSpool::addBlankPage() { _pages->page(QPDFObjectHandle(), {}); }

int PdfSpool::pageCount() const { return int(_pages->pdf.getAllPages().size()); }

bool PdfSpool::write(Pipeline& out) {
    try {
        QPDFWriter writer(_pages->pdf);
        writer.setOutputPipeline(&out);
        // The images go out as they came: never inflated and deflated again.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
