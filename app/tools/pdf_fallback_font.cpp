/*
 * Reads one installed font through two libraries over the same bytes: FreeType tells which
 * characters have a glyph, how wide it is and which CID it has, while HarfBuzz cuts out the subset
 * that gets embedded. A caller opens the font, asks `covers` before it relies on `width` or
 * `code`, writes its text in those codes and passes the characters to `fontFor`. The codes in the
 * text, the width table and the embedded program agree because all three go by CID. Finished fonts
 * are kept per document and character set.
 */
#include "tools/pdf_fallback_font.h"

#include "tools/pdf_number.h"

#include <hb-subset.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include <qpdf/QPDF.hh>
#include <string>

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// The collection's Simplified Chinese face: the glyph forms of the
// mainland's schools.
constexpr unsigned kFaceIndex = 2;
constexpr const char* kFontName = "NotoSansCJKsc-Regular";
// A value cut to this many different characters still fills any field.
constexpr size_t kMostCharacters = 4096;

}

struct PdfFallbackFont::Faces {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* shaping = nullptr;
    // The face goes before the library, since FT_Done_FreeType frees the faces still open in it.
    // The null checks let `open` give up at any step with the set half filled.
    ~Faces() {
        if (shaping) hb_face_destroy(shaping);
        if (blob) hb_blob_destroy(blob);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<PdfFallbackFont> PdfFallbackFont::open() {
    auto faces = std::make_unique<Faces>();
    faces->blob = hb_blob_create_from_file_or_fail(kFontPath);
    if (!faces->blob) return nullptr;
    unsigned length = 0;
    const char* data = hb_blob_get_data(faces->blob, &length);
    if (FT_Init_FreeType(&faces->library) != 0) return nullptr;
    if (FT_New_Memory_Face(faces->library, reinterpret_cast<const FT_Byte*>(data), FT_Long(length), kFaceIndex,
                           &faces->face) != 0)
        return nullptr;
    // The codes are the font's CIDs, which the subset keeps.
    FT_Bool cidKeyed = 0;
    // A font that is not CID-keyed has no CIDs to write as codes, and `width` divides by
    // units_per_EM, so a zero must not get through.
    if (FT_Get_CID_Is_Internally_CID_Keyed(faces->face, &cidKeyed) != 0 || !cidKeyed ||
        faces->face->units_per_EM == 0)
        return nullptr;
    faces->shaping = hb_face_create(faces->blob, kFaceIndex);
    return std::unique_ptr<PdfFallbackFont>(new PdfFallbackFont(std::move(faces)));
}

PdfFallbackFont::PdfFallbackFont(std::unique_ptr<Faces> faces) : _faces(std::move(faces)) {}
PdfFallbackFont::~PdfFallbackFont() = default;

bool PdfFallbackFont::covers(char32_t c) const { return FT_Get_Char_Index(_faces->face, FT_ULong(c)) != 0; }

double PdfFallbackFont::width(char32_t c) const {
    const FT_UInt glyph = FT_Get_Char_Index(_faces->face, FT_ULong(c));
    if (glyph == 0 || FT_Load_Glyph(_faces->face, glyph, FT_LOAD_NO_SCALE) != 0) return 1000;
    // Unscaled advances are in font units: 1024 in an em of 2048 comes out as 500.
    return double(_faces->face->glyph->advance.x) * 1000 / _faces->face->units_per_EM;
}

unsigned PdfFallbackFont::code(char32_t c) const {
    FT_UInt cid = 0;
    if (FT_Get_CID_From_Glyph_Index(_faces->face, FT_Get_Char_Index(_faces->face, FT_ULong(c)), &cid) != 0) return 0;
    // Identity-H codes have two bytes, so a larger CID cannot be written and becomes 0, the
    // missing glyph.
    return cid <= 0xffff ? cid : 0;
}

QPDFObjectHandle PdfFallbackFont::fontFor(QPDF& pdf, const std::set<char32_t>& characters) {
    if (characters.empty() || characters.size() > kMostCharacters) return {};
    const auto key = std::make_pair(&pdf, characters);
    if (auto known = _fonts.find(key); known != _fonts.end()) return known->second;
    ++_made;
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input) return {};
    hb_set_t* unicodes = hb_subset_input_unicode_set(input);
    for (char32_t c : characters) hb_set_add(unicodes, hb_codepoint_t(c));
    // Glyph numbers change in the subset, as no flag retains them; the CIDs are what still fits.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);
    hb_face_t* subset = hb_subset_or_fail(_faces->shaping, input);
    hb_subset_input_destroy(input);
    if (!subset) return {};
    // The bare CFF font, which PDF embeds as a CID font program.
    hb_blob_t* cff = hb_face_reference_table(subset, HB_TAG('C', 'F', 'F', ' '));
    unsigned length = 0;
    const char* data = hb_blob_get_data(cff, &length);
    // The bytes are copied before the blob is released. A table that is absent gives an empty
    // program, and so no font.
    const std::string program(data ? data : "", data ? length : 0);
    hb_blob_destroy(cff);
    hb_face_destroy(subset);
    if (program.empty()) return {};

    // A subset's name starts with a tag of six capitals of its own.
    size_t hash = std::hash<std::u32string>()(std::u32string(characters.begin(), characters.end()));
    std::string tag;
    // Base-26 digits of the hash, lowest first: 27 gives B, B and then four A's.
    for (int i = 0; i < 6; ++i, hash /= 26) tag += char('A' + hash % 26);
    const std::string name = "/" + tag + "+" + kFontName;

    std::string widths = "[";
    // Each entry is a CID and a list of one width, such as "34 [608]", so the order of the
    // characters does not matter.
    for (char32_t c : characters) widths += std::to_string(code(c)) + " [" + pdfNumber(width(c)) + "] ";
    widths += "]";

    QPDFObjectHandle file = QPDFObjectHandle::newStream(&pdf, program);
    file.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/CIDFontType0C"));
    QPDFObjectHandle descriptor = QPDFObjectHandle::parse(
        "<< /Type /FontDescriptor /FontName " + name +
        " /Flags 4 /FontBBox [ -1002 -1048 2928 1808 ] /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 733 "
        "/StemV 80 >>");
    descriptor.replaceKey("/FontFile3", file);
    QPDFObjectHandle cidFont = QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /CIDFontType0 /BaseFont " + name +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 1000 /W " + widths + " >>");
    cidFont.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
    QPDFObjectHandle font =
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H >>");
    font.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({pdf.makeIndirectObject(cidFont)}));
    font = pdf.makeIndirectObject(font);
    _fonts.emplace(key, font);
    return font;
}
