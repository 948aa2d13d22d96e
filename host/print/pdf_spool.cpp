#include "pdf_spool.h"

#include <QImage>
#include <QPainter>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <zlib.h>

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

// A PNG of another kind than those PDF reads as they are: decoded when its
// page is written, laid on white paper, its rows deflated as they go out.
void writeDecoded(std::span<const uint8_t> png, bool grey, Pipeline* out) {
    QImage image;
    image.loadFromData(png.data(), int(png.size()), "PNG");
    QImage flat(image.size(), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    image = QImage();
    z_stream z{};
    deflateInit(&z, 1);
    std::vector<uint8_t> buffer(1 << 16);
    const qsizetype rowBytes = qsizetype(flat.width()) * (grey ? 1 : 3);
    for (int y = 0; y <= flat.height(); ++y) {
        const bool last = y == flat.height();
        z.next_in = last ? nullptr : const_cast<Bytef*>(flat.constScanLine(y));
        z.avail_in = last ? 0 : uInt(rowBytes);
        int status;
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out->write(buffer.data(), buffer.size() - z.avail_out);
        } while (last ? status != Z_STREAM_END : z.avail_out == 0);
    }
    deflateEnd(&z);
}

}

struct PdfSpool::Pages : QPDFObjectHandle::StreamDataProvider {
    struct Source {
        std::vector<std::span<const uint8_t>> idat;  // handed on as they are
        std::span<const uint8_t> png;                // or decoded on the way
        bool grey = false;                           // and then written as grey
    };

    QPDF pdf;
    QSizeF pagePoints;
    std::map<QPDFObjGen, Source> sources;
    std::shared_ptr<QPDFObjectHandle::StreamDataProvider> self;

    void provideStreamData(QPDFObjGen const& og, Pipeline* out) override {
        const Source& source = sources.at(og);
        if (!source.png.empty()) {
            writeDecoded(source.png, source.grey, out);
            return;
        }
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

    QPDFObjectHandle image(int width, int height, int channels, Source source, bool predicted) {
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
        QPDFObjectHandle dict = stream.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
        dict.replaceKey("/Width", QPDFObjectHandle::newInteger(width));
        dict.replaceKey("/Height", QPDFObjectHandle::newInteger(height));
        dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(channels == 1 ? "/DeviceGray" : "/DeviceRGB"));
        QPDFObjectHandle parameters = QPDFObjectHandle::newNull();
        if (predicted) {
            // The PNG row filters, as the PNG carries them.
            parameters = QPDFObjectHandle::newDictionary();
            parameters.replaceKey("/Predictor", QPDFObjectHandle::newInteger(15));
            parameters.replaceKey("/Colors", QPDFObjectHandle::newInteger(channels));
            parameters.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
            parameters.replaceKey("/Columns", QPDFObjectHandle::newInteger(width));
        }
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
    _pages->page(_pages->image(image.width, image.height, image.channels, {image.idat, {}}, true), at);
}

void PdfSpool::addDecodedPage(std::span<const uint8_t> png, QSize pixels, bool grey, QRectF at) {
    _pages->page(_pages->image(pixels.width(), pixels.height(), grey ? 1 : 3, {{}, png, grey}, false), at);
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
