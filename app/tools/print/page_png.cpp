#include "tools/print/page_png.h"

#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <zlib.h>

namespace {

// The page printed on white paper: each pixel over white, 8-bit RGB. The
// renderer leaves the paper transparent, and dropping the alpha channel
// would print it black.
void rowOverWhite(const QImage& image, int y, unsigned char* out) {
    const auto* in = reinterpret_cast<const quint32*>(image.constScanLine(y));
    const int width = image.width();
    if (image.format() == QImage::Format_ARGB32_Premultiplied) {
        for (int x = 0; x < width; ++x) {
            const quint32 p = in[x];
            const unsigned paper = 255 - (p >> 24);
            out[3 * x] = (unsigned char)(((p >> 16) & 0xff) + paper);
            out[3 * x + 1] = (unsigned char)(((p >> 8) & 0xff) + paper);
            out[3 * x + 2] = (unsigned char)((p & 0xff) + paper);
        }
        return;
    }
    for (int x = 0; x < width; ++x) {
        const quint32 p = in[x];
        const unsigned a = p >> 24, paper = 255 * (255 - a) + 127;
        out[3 * x] = (unsigned char)((((p >> 16) & 0xff) * a + paper) / 255);
        out[3 * x + 1] = (unsigned char)((((p >> 8) & 0xff) * a + paper) / 255);
        out[3 * x + 2] = (unsigned char)(((p & 0xff) * a + paper) / 255);
    }
}

// Whether the page on white paper holds grey only: every pixel that is not
// bare paper has equal red, green and blue (straight or premultiplied alike,
// since the paper adds the same to each). Text and line art in black are,
// and take a third of the bytes as 8-bit grey.
bool greyOnly(const QImage& image) {
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(image.constScanLine(y));
        bool grey = true;
        for (int x = 0; x < width; ++x) {
            const quint32 p = in[x];
            const quint32 r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            grey &= (r == g && g == b) || (p >> 24) == 0;
        }
        if (!grey) return false;
    }
    return true;
}

// The grey of each pixel over white, for a page that greyOnly() accepts.
void greyRowOverWhite(const QImage& image, int y, unsigned char* out) {
    const auto* in = reinterpret_cast<const quint32*>(image.constScanLine(y));
    const int width = image.width();
    if (image.format() == QImage::Format_ARGB32_Premultiplied) {
        for (int x = 0; x < width; ++x) out[x] = (unsigned char)((in[x] & 0xff) + 255 - (in[x] >> 24));
        return;
    }
    for (int x = 0; x < width; ++x) {
        const unsigned a = in[x] >> 24;
        out[x] = (unsigned char)(((in[x] & 0xff) * a + 255 * (255 - a) + 127) / 255);
    }
}

void appendChunk(QByteArray& png, const char type[4], const QByteArray& data) {
    uchar length[4];
    qToBigEndian(quint32(data.size()), length);
    png.append(reinterpret_cast<const char*>(length), 4);
    const qsizetype start = png.size();
    png.append(type, 4);
    png.append(data);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + start), uInt(png.size() - start));
    uchar crcBytes[4];
    qToBigEndian(quint32(crc), crcBytes);
    png.append(reinterpret_cast<const char*>(crcBytes), 4);
}

}

QSize pagePixelSize(QSizeF points, double dpi) {
    return QSize(int(std::floor(points.width() / 72.0 * dpi)), int(std::floor(points.height() / 72.0 * dpi)));
}

std::optional<QByteArray> encodePagePng(QImage image, int compression) {
    if (image.isNull()) return std::nullopt;
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    const bool grey = greyOnly(image);
    const int channels = grey ? 1 : 3;

    // Every row with the filter "Up" (2), the difference to the row above:
    // one subtraction a byte makes the pictures of a page small, where
    // libpng's search for the best filter of every row costs as much as
    // rendering the page.
    z_stream stream{};
    if (deflateInit(&stream, std::clamp(compression, 0, 9)) != Z_OK) return std::nullopt;
    QByteArray idat;
    const size_t rowBytes = size_t(width) * size_t(channels);
    std::vector<unsigned char> above(rowBytes, 0), current(rowBytes), row(rowBytes + 1);
    row[0] = 2;
    std::array<unsigned char, 1 << 16> out{};
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        if (grey) greyRowOverWhite(image, y, current.data());
        else rowOverWhite(image, y, current.data());
        for (size_t i = 0; i < rowBytes; ++i) row[i + 1] = (unsigned char)(current[i] - above[i]);
        above.swap(current);
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            const int status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR) ok = false;
            idat.append(reinterpret_cast<const char*>(out.data()), qsizetype(out.size() - stream.avail_out));
        } while (ok && (stream.avail_out == 0 || (flush == Z_FINISH && stream.avail_in > 0)));
    }
    deflateEnd(&stream);
    if (!ok) return std::nullopt;

    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = grey ? 0 : 2;  // grey or RGB
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", idat);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

QString pdfLoadErrorText(render_worker::UnreadableReason reason) {
    using render_worker::UnreadableReason;
    switch (reason) {
    case UnreadableReason::FileNotFound: return QStringLiteral("文件不存在");
    case UnreadableReason::InvalidFileFormat: return QStringLiteral("文件格式无效");
    case UnreadableReason::IncorrectPassword: return QStringLiteral("文档需要密码");
    case UnreadableReason::UnsupportedSecurityScheme: return QStringLiteral("不支持的加密方式");
    case UnreadableReason::DataNotYetAvailable: return QStringLiteral("数据尚未就绪");
    default: return QStringLiteral("无法打开文档");
    }
}
