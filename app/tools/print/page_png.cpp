#include "tools/print/page_png.h"

#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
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

// Whether rows [top, bottom) of the page on white paper hold grey only:
// every pixel that is not bare paper has equal red, green and blue
// (straight or premultiplied alike, since the paper adds the same to each).
// Text and line art in black are, and take a third of the bytes as 8-bit
// grey. Stops early once `colour` is set, by this band or another.
bool greyOnly(const QImage& image, int top, int bottom, const std::atomic<bool>& colour) {
    const int width = image.width();
    for (int y = top; y < bottom && !colour.load(std::memory_order_relaxed); ++y) {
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

// `work(i)` for every i below `count`, on at most `threads` threads, this
// one among them.
template <class Work>
void inParallel(int count, int threads, const Work& work) {
    std::atomic<int> next{0};
    const auto run = [&] {
        for (int i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> helpers;
    try {
        for (int t = 1; t < std::min(threads, count); ++t) helpers.emplace_back(run);
    } catch (const std::system_error&) {
        // No more threads to be had (a process limit): this one does the rest.
    }
    run();
    for (std::thread& helper : helpers) helper.join();
}

unsigned char paethPredictor(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return (unsigned char)left;
    return (unsigned char)(toUp <= toUpLeft ? up : upLeft);
}

// One band of rows deflated on its own, as a piece of the page's one zlib
// stream: raw deflate ending on a byte boundary (the last band ends the
// stream), with the Adler-32 of the rows it holds.
struct DeflatedBand {
    std::vector<unsigned char> data;
    uLong adler = 1;
    uLong length = 0;
    uLong crc = 0;  // of `data`, for the chunk's CRC
    bool ok = false;
};

class BandDeflater {
public:
    BandDeflater(int level, DeflatedBand& band) : _level(level), _band(band) {
        // A quarter of zlib's usual hash table: as small as it gets for these
        // rows, and several bands deflate at once in each worker.
        _ok = deflateInit2(&_z, level, Z_DEFLATED, -MAX_WBITS, 6, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~BandDeflater() { deflateEnd(&_z); }

    // Text and line art take LZ77's matches; a photograph's filtered rows
    // are noise to them, and run-length coding packs those smaller and as
    // fast. The strategy changes where the rows do.
    void row(const std::vector<unsigned char>& bytes, bool photographic) {
        const int strategy = photographic ? Z_RLE : Z_DEFAULT_STRATEGY;
        if (strategy != _strategy && _ok) {
            // zlib takes new parameters at once only with its output
            // drained; what it writes meanwhile goes into the buffer too.
            put(nullptr, 0, Z_BLOCK);
            _z.next_out = _out.data();
            _z.avail_out = uInt(_out.size());
            _ok = deflateParams(&_z, _level, strategy) == Z_OK;
            keep();
            _strategy = strategy;
        }
        _band.adler = adler32(_band.adler, bytes.data(), uInt(bytes.size()));
        _band.length += uLong(bytes.size());
        put(bytes.data(), bytes.size(), Z_NO_FLUSH);
    }
    void finish(bool last) {
        put(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH);
        _band.ok = _ok;
    }

private:
    void keep() { _band.data.insert(_band.data.end(), _out.begin(), _out.end() - _z.avail_out); }
    void put(const unsigned char* data, size_t size, int flush) {
        if (!_ok) return;
        _z.next_in = const_cast<Bytef*>(data);
        _z.avail_in = uInt(size);
        for (;;) {
            _z.next_out = _out.data();
            _z.avail_out = uInt(_out.size());
            const int status = deflate(&_z, flush);
            if (status == Z_STREAM_ERROR) {
                _ok = false;
                return;
            }
            keep();
            if (flush == Z_FINISH ? status == Z_STREAM_END : (_z.avail_out != 0 && _z.avail_in == 0)) return;
        }
    }

    z_stream _z{};
    int _level;
    int _strategy = Z_DEFAULT_STRATEGY;
    bool _ok = false;
    DeflatedBand& _band;
    std::array<unsigned char, 1 << 15> _out;
};

// Rows [top, bottom) behind their filter bytes: "Up" (2), the difference
// to the row above, where it leaves mostly zeros (paper, text, line art);
// "Paeth" (4) where it leaves small differences across a quarter of the
// row or more, a photograph, whose neighbours to the left predict it
// better.
DeflatedBand deflateBand(const QImage& image, bool grey, int top, int bottom, int level, bool last) {
    DeflatedBand band;
    const int channels = grey ? 1 : 3;
    const size_t rowBytes = size_t(image.width()) * size_t(channels);
    std::vector<unsigned char> above(rowBytes, 0), current(rowBytes), row(rowBytes + 1);
    const auto overWhite = [&](int y, unsigned char* out) {
        if (grey) greyRowOverWhite(image, y, out);
        else rowOverWhite(image, y, out);
    };
    if (top > 0) overWhite(top - 1, above.data());
    BandDeflater deflater(level, band);
    for (int y = top; y < bottom; ++y) {
        overWhite(y, current.data());
        // A photograph changes a little from row to row nearly everywhere;
        // text and line art change nowhere or all the way (ink to paper).
        size_t slight = 0;
        for (size_t i = 0; i < rowBytes; ++i) {
            const unsigned char up = (unsigned char)(current[i] - above[i]);
            row[i + 1] = up;
            slight += up != 0 && (unsigned char)(up + 16) < 33;
        }
        const bool photographic = slight * 4 > rowBytes;
        row[0] = 2;
        if (photographic) {
            row[0] = 4;
            for (size_t i = 0; i < rowBytes; ++i) {
                const bool first = i < size_t(channels);
                row[i + 1] = (unsigned char)(current[i] - paethPredictor(first ? 0 : current[i - channels], above[i],
                                                                         first ? 0 : above[i - channels]));
            }
        }
        deflater.row(row, photographic);
        above.swap(current);
    }
    deflater.finish(last);
    return band;
}

// The zlib header for a level, as zlib writes it.
std::array<char, 2> zlibHeader(int level) {
    const unsigned flevel = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = (0x78u << 8) | (flevel << 6);
    header += 31 - header % 31;
    return {char(header >> 8), char(header & 0xff)};
}

}

QSize pagePixelSize(QSizeF points, double dpi) {
    return QSize(int(std::floor(points.width() / 72.0 * dpi)), int(std::floor(points.height() / 72.0 * dpi)));
}

std::optional<PagePngPieces> encodePagePngPieces(QImage image, int compression, int threads) {
    if (image.isNull()) return std::nullopt;
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    const int level = std::clamp(compression, 0, 9);
    threads = std::max(threads, 1);
    // The rows go in bands, each deflated on its own and at once on the
    // threads given: the page's one zlib stream is the bands one after
    // another. The bands are the same whatever the threads, and so are the
    // bytes.
    const int bands = (height + kPngBandRows - 1) / kPngBandRows;
    const auto bandTop = [](int band) { return band * kPngBandRows; };
    const auto bandBottom = [height](int band) { return std::min(height, (band + 1) * kPngBandRows); };

    std::atomic<bool> colour{false};
    inParallel(bands, threads, [&](int band) {
        if (!greyOnly(image, bandTop(band), bandBottom(band), colour)) colour = true;
    });
    const bool grey = !colour;

    std::vector<DeflatedBand> deflated(static_cast<size_t>(bands));
    inParallel(bands, threads, [&](int band) {
        DeflatedBand& out = deflated[size_t(band)];
        out = deflateBand(image, grey, bandTop(band), bandBottom(band), level, band + 1 == bands);
        out.crc = crc32(0, out.data.data(), uInt(out.data.size()));
    });
    // The rendered page goes before the file is written out.
    image = QImage();

    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = grey ? 0 : 2;  // grey or RGB
    QByteArray head("\x89PNG\r\n\x1a\n", 8);
    appendChunk(head, "IHDR", header);
    // The one IDAT chunk: its length, type and zlib header here, then the
    // bands, then the Adler-32 of the rows and the chunk's CRC.
    qsizetype idatBytes = 2 + 4;
    uLong adler = 1;
    for (const DeflatedBand& band : deflated) {
        if (!band.ok) return std::nullopt;
        idatBytes += qsizetype(band.data.size());
        adler = adler32_combine(adler, band.adler, z_off_t(band.length));
    }
    uchar length[4];
    qToBigEndian(quint32(idatBytes), length);
    head.append(reinterpret_cast<const char*>(length), 4);
    const qsizetype typeAt = head.size();
    head.append("IDAT", 4);
    const std::array<char, 2> zlib = zlibHeader(level);
    head.append(zlib.data(), 2);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(head.constData() + typeAt), uInt(head.size() - typeAt));
    PagePngPieces png;
    png._pieces.emplace_back(head.begin(), head.end());
    for (DeflatedBand& band : deflated) {
        crc = crc32_combine(crc, band.crc, z_off_t(band.data.size()));
        png._pieces.push_back(std::move(band.data));
    }
    uchar adlerBytes[4];
    qToBigEndian(quint32(adler), adlerBytes);
    crc = crc32(crc, adlerBytes, 4);
    QByteArray tail(reinterpret_cast<const char*>(adlerBytes), 4);
    uchar crcBytes[4];
    qToBigEndian(quint32(crc), crcBytes);
    tail.append(reinterpret_cast<const char*>(crcBytes), 4);
    appendChunk(tail, "IEND", QByteArray());
    png._pieces.emplace_back(tail.begin(), tail.end());
    return png;
}

qsizetype PagePngPieces::size() const {
    qsizetype total = 0;
    for (const std::vector<unsigned char>& piece : _pieces) total += qsizetype(piece.size());
    return total;
}

bool PagePngPieces::writeTo(const std::function<bool(const char* data, size_t size)>& write) {
    for (std::vector<unsigned char>& piece : _pieces) {
        if (!write(reinterpret_cast<const char*>(piece.data()), piece.size())) return false;
        std::vector<unsigned char>().swap(piece);
    }
    return true;
}

QByteArray PagePngPieces::join() {
    QByteArray png;
    png.reserve(size());
    writeTo([&png](const char* data, size_t size) {
        png.append(data, qsizetype(size));
        return true;
    });
    return png;
}

std::optional<QByteArray> encodePagePng(QImage image, int compression, int threads) {
    std::optional<PagePngPieces> pieces = encodePagePngPieces(std::move(image), compression, threads);
    if (!pieces) return std::nullopt;
    return pieces->join();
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
