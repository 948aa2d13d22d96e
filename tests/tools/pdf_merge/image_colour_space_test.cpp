// Images tagged with an ICC profile of another number of channels than
// their data: the merged file carries them in the colour space their data
// fits, so that Qt PDF draws them; every other image goes in as it came.

#include "tools/pdf_merger_util.h"
#include "tools/print/page_render_pipeline.h"
#include "support/fake_host.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>

namespace {

constexpr int kSide = 16;
// Dark enough that a drawn image cannot pass for the white page.
constexpr char kGrey = 0x30;

// What a profile's own header says: RGB (the sRGB profile as Qt writes it),
// grey, or nothing readable.
enum class Profile { Rgb, Grey, Unreadable };

struct Image {
    std::string entries;  // the image dictionary's own, besides the colour space
    std::string data;     // as stored, encoded by `entries`' filter if it names one
    int declared;         // the profile's /N; 0: none
    Profile profile = Profile::Rgb;
    std::string alternate = "";  // the profile's /Alternate, in PDF syntax
};

std::string profileBytes(Profile profile) {
    if (profile == Profile::Rgb) return QColorSpace(QColorSpace::SRgb).iccProfile().toStdString();
    if (profile == Profile::Unreadable) return "not a profile";
    // A header and an empty tag table: all the merge reads of a profile.
    std::string grey(132, '\0');
    grey[3] = char(132);
    grey.replace(12, 4, "mntr");
    grey.replace(16, 4, "GRAY");
    grey.replace(20, 4, "XYZ ");
    grey.replace(36, 4, "acsp");
    return grey;
}

std::string repeated(int channels, char value = kGrey) { return std::string(size_t(kSide * kSide * channels), value); }

std::string sizeEntries(int side = kSide, int bits = 8) {
    return "/Width " + std::to_string(side) + "/Height " + std::to_string(side) + "/BitsPerComponent " +
           std::to_string(bits);
}

// A baseline JPEG of a grey image, one component in its frame header.
std::string greyJpeg() {
    QImage image(kSide, kSide, QImage::Format_Grayscale8);
    image.fill(QColor(kGrey, kGrey, kGrey));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return buffer.data().toStdString();
}

// The header of a JP2 file, as far as the merge reads it: signature, then a
// header box with an image header of `components` and, when given, a
// channel definition of one colour channel and one opacity channel.
std::string jp2Header(int components, bool alphaDefined) {
    std::string ihdr("\0\0\0\x16ihdr\0\0\0\x10\0\0\0\x10\0\0\x07\x07\0\0", 22);
    ihdr[17] = char(components);
    const std::string cdef("\0\0\0\x16" "cdef\0\x02\0\0\0\0\0\x01\0\x01\0\x01\0\0", 22);
    std::string header = ihdr + (alphaDefined ? cdef : "");
    std::string box("\0\0\0\0jp2h", 8);
    box[3] = char(8 + header.size());
    return std::string("\0\0\0\x0cjP  \r\n\x87\n", 12) + box + header + std::string("\0\0\0\x08jp2c", 8);
}

// A JPEG 2000 codestream's start and size markers, of one component.
std::string codestreamHeader() {
    std::string size("\xff\x4f\xff\x51\0\x29\0\0", 8);
    for (const int value : {kSide, kSide, 0, 0, kSide, kSide, 0, 0}) {
        size.append(3, '\0');
        size += char(value);
    }
    return size + std::string("\0\x01\x07\x01\x01", 5);
}

// A one-page document that shows `image` over most of an A4 page.
void writeImagePdf(const QString& path, const Image& image) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle profile = QPDFObjectHandle::newStream(&pdf, profileBytes(image.profile));
    if (image.declared != 0) profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(image.declared));
    if (!image.alternate.empty()) profile.getDict().replaceKey("/Alternate", QPDFObjectHandle::parse(image.alternate));

    QPDFObjectHandle xobject = QPDFObjectHandle::newStream(&pdf, image.data);
    QPDFObjectHandle dict = xobject.getDict();
    QPDFObjectHandle entries = QPDFObjectHandle::parse("<</Type/XObject/Subtype/Image" + image.entries + ">>");
    for (const std::string& key : entries.getKeys()) dict.replaceKey(key, entries.getKey(key));
    dict.replaceKey("/ColorSpace", QPDFObjectHandle::newArray({QPDFObjectHandle::newName("/ICCBased"), profile}));

    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<</Type/Page/MediaBox[0 0 595 842]/Resources<</XObject<<>>>>>>"));
    page.getKey("/Resources").getKey("/XObject").replaceKey("/Im", xobject);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "q 495 0 0 742 50 50 cm /Im Do Q"));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
    // Streams without a filter go out Flate-compressed, as converters write
    // their images.
    QPDFWriter writer(pdf, path.toLocal8Bit().constData());
    writer.write();
}

// The colour space of the one image in the merged document, in PDF syntax.
std::string mergedColourSpace(const QString& path) {
    QPDF pdf;
    pdf.processFile(path.toLocal8Bit().constData());
    for (QPDFObjectHandle object : pdf.getAllObjects())
        if (object.isStream() && object.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
            return object.getDict().getKey("/ColorSpace").unparseResolved();
    return "no image";
}

class ImageColourSpaceTest : public ::testing::Test {
protected:
    // Its PDF page renderer renders the merged pages.
    FakeHost host;
    QTemporaryDir dir;
    QString source() const { return dir.filePath(QStringLiteral("扫描件.pdf")); }
    QString output() const { return dir.filePath(QStringLiteral("合并后文档.pdf")); }
    PdfMergeResult merge(const Image& image, PdfContentLimit limit = PdfMergerUtil::kContentLimit) {
        writeImagePdf(source(), image);
        return PdfMergerUtil::mergePdfs({source()}, output(), limit);
    }
};

const std::string kIcc = "[ /ICCBased";

TEST_F(ImageColourSpaceTest, AProfileThatDoesNotFitTheDataGivesWayToTheDataChannels) {
    const std::string bilevel = sizeEntries(kSide, 1);
    const struct {
        const char* what;
        Image image;
        std::string expected;  // the whole colour space, or how it starts
    } cases[] = {
        // As a common converter writes a grey scan: the source's RGB
        // profile, declared with the image's one channel.
        {"grey data, RGB profile declared grey", {sizeEntries(), repeated(1), 1}, "/DeviceGray"},
        {"grey data, profile declaring no count", {sizeEntries(), repeated(1), 0}, "/DeviceGray"},
        {"RGB data, grey profile declared RGB", {sizeEntries(), repeated(3), 3, Profile::Grey}, "/DeviceRGB"},
        {"RGB data, RGB profile declared grey", {sizeEntries(), repeated(3), 1}, "/DeviceRGB"},
        {"CMYK data, RGB profile declared CMYK", {sizeEntries(), repeated(4), 4}, "/DeviceCMYK"},
        {"grey data, RGB profile whose alternate is grey",
         {sizeEntries(), repeated(1), 1, Profile::Rgb, "[/CalGray<</WhitePoint[0.9505 1 1.089]>>]"},
         "[ /CalGray << /WhitePoint [ 0.9505 1 1.089 ] >> ]"},
        {"grey data, RGB profile whose alternate is CMYK", {sizeEntries(), repeated(1), 1, Profile::Rgb, "/DeviceCMYK"},
         "/DeviceGray"},
        {"16-bit grey data, RGB profile", {sizeEntries(kSide, 16), repeated(2), 1}, "/DeviceGray"},
        {"grey JPEG, RGB profile", {sizeEntries() + "/Filter/DCTDecode", greyJpeg(), 1}, "/DeviceGray"},
        // The header tells the channels, whatever the renderer does with
        // the profile.
        {"grey JPEG, RGB profile declared RGB", {sizeEntries() + "/Filter/DCTDecode", greyJpeg(), 3}, "/DeviceGray"},
        {"fax data, RGB profile", {bilevel + "/Filter/CCITTFaxDecode", "fax", 1}, "/DeviceGray"},
        {"JBIG2 data, RGB profile", {bilevel + "/Filter/JBIG2Decode", "jbig2", 1}, "/DeviceGray"},
        {"JPEG 2000 codestream of one component, RGB profile",
         {sizeEntries() + "/Filter/JPXDecode", codestreamHeader(), 1}, "/DeviceGray"},
        {"JP2 of one component, RGB profile", {sizeEntries() + "/Filter/JPXDecode", jp2Header(1, false), 1},
         "/DeviceGray"},
        {"JP2 of grey and opacity, RGB profile",
         {sizeEntries() + "/Filter/JPXDecode/SMaskInData 1", jp2Header(2, true), 1}, "/DeviceGray"},

        {"grey data, grey profile", {sizeEntries(), repeated(1), 1, Profile::Grey}, kIcc},
        {"RGB data, RGB profile", {sizeEntries(), repeated(3), 3}, kIcc},
        {"grey data, unreadable profile declared grey", {sizeEntries(), repeated(1), 1, Profile::Unreadable}, kIcc},
        // A profile that agrees with itself is drawn; its image's data is
        // not decoded to check it.
        {"grey data, RGB profile declared RGB", {sizeEntries(), repeated(1), 3}, kIcc},
        {"grey data, unreadable profile declared RGB", {sizeEntries(), repeated(1), 3, Profile::Unreadable}, kIcc},
        {"data of no channel count", {sizeEntries(), repeated(1) + "x", 1}, kIcc},
        {"data too short for any", {sizeEntries(), repeated(1).substr(1), 1}, kIcc},
        // One pixel a row of one bit fills a byte in one channel as in four.
        {"one bilevel pixel a row", {sizeEntries(1, 1), std::string(1, '\x80'), 1}, kIcc},
        {"JPEG after another filter",
         {sizeEntries() + "/Filter[/ASCIIHexDecode/DCTDecode]",
          QByteArray::fromStdString(greyJpeg()).toHex().toStdString() + ">", 1},
         kIcc},
        {"JP2 with an undeclared opacity channel",
         {sizeEntries() + "/Filter/JPXDecode/SMaskInData 1", jp2Header(2, false), 1}, kIcc},
        {"an image mask", {sizeEntries(kSide, 1) + "/ImageMask true", repeated(1), 1}, kIcc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(merge(c.image).ok());
        const std::string space = mergedColourSpace(output());
        EXPECT_EQ(space.substr(0, c.expected.size()), c.expected) << space;
    }
}

TEST_F(ImageColourSpaceTest, ImageDataPastTheSourcesLimitIsNotDecodedToTellItsChannels) {
    const Image grey{sizeEntries(), repeated(1), 1};
    const size_t decoded = grey.data.size();
    // The page's content is some thirty bytes; the rest is the image's share.
    const struct {
        size_t allowance;
        std::string expected;
    } cases[] = {{decoded * 4 + 64, "/DeviceGray"}, {decoded / 2, kIcc}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allowance);
        ASSERT_TRUE(merge(grey, {c.allowance, 0}).ok());
        EXPECT_EQ(mergedColourSpace(output()).substr(0, c.expected.size()), c.expected);
    }
}

// The share of the page, rendered for print, darker than mid-grey.
double darkShare(const QString& path) {
    RenderOptions options;
    options.dpi = 30;
    const RenderOutcome outcome = renderPdfPages(path, options);
    EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
    if (outcome.pages.size() != 1) return 0;
    const QImage page = QImage::fromData(outcome.pages[0].data, "PNG").convertToFormat(QImage::Format_Grayscale8);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    return double(dark) / (page.width() * page.height());
}

// The renderer drops these images: the page would preview and print blank.
TEST_F(ImageColourSpaceTest, AGreyScanTaggedWithAnRgbProfileRendersAsOtherReadersShowIt) {
    const struct {
        const char* what;
        Image image;
    } cases[] = {
        {"compressed grey data", {sizeEntries(), repeated(1), 1, Profile::Rgb, "/DeviceGray"}},
        {"grey JPEG", {sizeEntries() + "/Filter/DCTDecode", greyJpeg(), 1, Profile::Rgb, "/DeviceGray"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(merge(c.image).ok());
        // The image covers some three quarters of the page.
        EXPECT_GT(darkShare(output()), 0.6);
    }
}

}
