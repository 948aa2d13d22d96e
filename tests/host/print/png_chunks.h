#pragma once
// Pages as the client encodes them, and the same PNGs taken apart into
// chunks and put together again with fresh CRCs: enough to make a page
// that is valid for a decoder but not quite what the client writes.

#include "tools/print/page_png.h"

#include <QImage>
#include <QPainter>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace png_chunks {

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

inline uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

inline std::vector<Chunk> split(const std::vector<uint8_t>& png) {
    std::vector<Chunk> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = bigEndian(&png[at]);
        chunks.push_back({std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8),
                          std::vector<uint8_t>(png.begin() + long(at) + 8, png.begin() + long(at) + 8 + length)});
        at += 12 + length;
    }
    return chunks;
}

inline std::vector<uint8_t> join(const std::vector<Chunk>& chunks) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const Chunk& chunk : chunks) {
        putBigEndian(png, uint32_t(chunk.data.size()));
        const size_t typeAt = png.size();
        png.insert(png.end(), chunk.type.begin(), chunk.type.end());
        png.insert(png.end(), chunk.data.begin(), chunk.data.end());
        putBigEndian(png, uint32_t(crc32(0, &png[typeAt], uInt(4 + chunk.data.size()))));
    }
    return png;
}

inline std::vector<uint8_t> header(uint32_t width, uint32_t height, uint8_t colourType) {
    std::vector<uint8_t> data;
    putBigEndian(data, width);
    putBigEndian(data, height);
    data.insert(data.end(), {8, colourType, 0, 0, 0});
    return data;
}

// A page of the client's encoder: 8-bit grey when `image` has no colour,
// 8-bit RGB otherwise.
inline std::vector<uint8_t> clientPng(const QImage& image) {
    const QByteArray png = encodePagePng(image, 1).value_or(QByteArray());
    return std::vector<uint8_t>(png.begin(), png.end());
}

// A page with something in every row and column, so that a row or a column
// read from the wrong place shows: bands of `a` and `b` and a diagonal.
inline QImage pattern(int width, int height, QColor a, QColor b) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int x = 0; x < width; x += 6) painter.fillRect(x, 0, 3, height, a);
    for (int y = 0; y < height; y += 10) painter.fillRect(0, y, width, 4, b);
    const int corner = std::min(width, height);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(0, 0, corner, corner);
    return image;
}

// The PNG with an IDAT chunk of no data before its first: valid, but the
// zlib stream then starts with nothing.
inline std::vector<uint8_t> withEmptyIdat(const std::vector<uint8_t>& png) {
    std::vector<Chunk> chunks = split(png);
    auto first = std::find_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.type == "IDAT"; });
    chunks.insert(first, {"IDAT", {}});
    return join(chunks);
}

// The zlib stream of the rows, inflated and deflated again with `extra`
// bytes after the last row.
inline std::vector<uint8_t> withTrailingData(const std::vector<uint8_t>& png, size_t extra) {
    std::vector<Chunk> chunks = split(png), out;
    std::vector<uint8_t> compressed;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") compressed.insert(compressed.end(), c.data.begin(), c.data.end());
    uLongf rowsSize = 16u << 20;
    std::vector<uint8_t> rows(rowsSize);
    uncompress(rows.data(), &rowsSize, compressed.data(), uLong(compressed.size()));
    rows.resize(rowsSize + extra, 0);
    uLongf size = compressBound(uLong(rows.size()));
    std::vector<uint8_t> again(size);
    compress(again.data(), &size, rows.data(), uLong(rows.size()));
    again.resize(size);
    bool written = false;
    for (const Chunk& c : chunks) {
        if (c.type != "IDAT") out.push_back(c);
        else if (!written) out.push_back({"IDAT", again}), written = true;
    }
    return join(out);
}

// The PNG with its zlib stream cut in half, every chunk's CRC right: it
// reads as the client's kind of page until its rows are inflated, and no
// decoder can show it.
inline std::vector<uint8_t> withRowsCut(const std::vector<uint8_t>& png) {
    std::vector<Chunk> chunks = split(png), out;
    std::vector<uint8_t> compressed;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") compressed.insert(compressed.end(), c.data.begin(), c.data.end());
    compressed.resize(compressed.size() / 2);
    bool written = false;
    for (const Chunk& c : chunks) {
        if (c.type != "IDAT") out.push_back(c);
        else if (!written) out.push_back({"IDAT", compressed}), written = true;
    }
    return join(out);
}

}
