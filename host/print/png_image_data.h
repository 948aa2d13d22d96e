#pragma once
// The image data of a PNG file as a PDF image can carry it unchanged. An
// 8-bit grey or RGB PNG that is not interlaced holds its rows, each behind
// a filter byte, in one zlib stream split over its IDAT chunks: PDF's
// FlateDecode with the PNG predictors reads that stream as it is, so the
// pages the client encoded are spooled without being decoded and encoded
// again. Plain C++ on zlib.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct PngImageData {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 grey, 3 RGB
    // The data of the IDAT chunks, in file order: together, one zlib stream.
    std::vector<std::span<const uint8_t>> idat;
};

// The image data of `png` when it is a PNG of that kind with every chunk
// intact (its CRCs match) and no transparent colour; none for another kind
// of PNG or broken bytes. Its size is the header's claim, not yet proved.
std::optional<PngImageData> ReadPassThroughPng(std::span<const uint8_t> png);

// Whether the data inflates to exactly its rows, each behind a filter PNG
// knows: what a decoder needs to show the whole image. It holds a few
// kilobytes whatever size the header claims.
bool InflatesToItsRows(const PngImageData& image);
