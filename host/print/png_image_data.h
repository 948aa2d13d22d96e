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

// Any PNG as its header and its IDAT chunks have it, for the decoded way:
// the kinds that do not pass through (a palette, alpha, 16 bits, a colour
// key, interlaced rows). Chunks are found by their lengths alone; their
// CRCs are the decoder's to check.
struct PngLayout {
    int width = 0;
    int height = 0;
    int depth = 0;   // bits per sample
    int colour = 0;  // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;
    std::vector<std::span<const uint8_t>> idat;
};
std::optional<PngLayout> ReadPngLayout(std::span<const uint8_t> png);

// Whether the data inflates to at least all of its rows (every pass of an
// interlaced image, each row behind its filter byte): only then does it
// hold the pixels its header claims, and a decoder may be let to size them.
// It holds a few kilobytes whatever size the header claims.
bool InflatesToAllItsRows(const PngLayout& image);
