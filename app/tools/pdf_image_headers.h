#pragma once
// What the headers of image data say of its channels, read from the first
// bytes of the data alone: a JPEG frame header, a JPEG 2000 codestream or
// JP2 file, an ICC profile. Each gives nothing when the bytes do not say.

#include <optional>
#include <string>

// The component count of a JPEG stream's frame header.
std::optional<int> jpegComponents(const std::string& data);

// The colour channels of a JPEG 2000 stream, opacity channels not counted.
// `alphaInData`: the image says its data holds an opacity channel too, so
// a stream that does not tell its channels apart says nothing.
std::optional<int> jpxChannels(const std::string& data, bool alphaInData);

// The channels of the colour space an ICC profile's header names.
std::optional<int> iccProfileChannels(const std::string& header);
