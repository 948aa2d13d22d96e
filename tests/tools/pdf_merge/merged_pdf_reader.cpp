/*
 * Turns a merged PDF back into numbers that a test can compare. For each page it takes the size of
 * the media box, then has qpdf feed the page's content to a callback that follows the
 * transformation matrix and notes it at each draw. The box of the first form drawn goes through
 * the form's own matrix and then through the noted one, which gives the rectangle on the page. A
 * page that draws nothing has no rectangle and counts as blank in the pattern.
 */
#include "merged_pdf_reader.h"

#include <QFile>
// Has to stand before the first qpdf header, which reads it while being included.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <algorithm>

namespace {

// Row-vector affine matrices as PDF writes them: a point p maps to p x M.
struct Mat {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // This one first, then `n`.
    Mat then(const Mat& n) const {
        return {a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c,
                c * n.b + d * n.d, e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
    }
    // Maps all four corners, since a rotation can make any of them the new lower left, and returns
    // the upright rectangle around them.
    QPDFObjectHandle::Rectangle map(const QPDFObjectHandle::Rectangle& r) const {
        double xs[4], ys[4];
        const double px[4] = {r.llx, r.urx, r.llx, r.urx}, py[4] = {r.lly, r.lly, r.ury, r.ury};
        for (int i = 0; i < 4; ++i) {
            xs[i] = px[i] * a + py[i] * c + e;
            ys[i] = px[i] * b + py[i] * d + f;
        }
        return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
                *std::max_element(ys, ys + 4)};
    }
};

// Collects the matrix of the last "cm" before each "Do".
class Placement : public QPDFObjectHandle::ParserCallbacks {
public:
    std::vector<std::pair<Mat, std::string>> draws;
    void handleObject(QPDFObjectHandle obj) override {
        if (obj.isOperator()) {
            const std::string op = obj.getOperatorValue();
            if (op == "cm" && _operands.size() == 6) {
                // The new matrix applies before the current one.
                _ctm = Mat{_operands[0], _operands[1], _operands[2], _operands[3], _operands[4], _operands[5]}.then(_ctm);
            } else if (op == "Do" && _name) {
                draws.emplace_back(_ctm, *_name);
            } else if (op == "q") {
                _stack.push_back(_ctm);
            } else if (op == "Q" && !_stack.empty()) {
                _ctm = _stack.back();
                _stack.pop_back();
            }
            // Operands belong to one operator. Kept longer, they would make a later "cm" see more
            // than six numbers and be ignored.
            _operands.clear();
            _name.reset();
        } else if (obj.isNumber()) {
            _operands.push_back(obj.getNumericValue());
        } else if (obj.isName()) {
            _name = obj.getName();
        }
    }
    void handleEOF() override {}

private:
    Mat _ctm;
    std::vector<Mat> _stack;
    std::vector<double> _operands;
    std::optional<std::string> _name;
};

}

std::vector<MergedPage> readMergedPdf(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    std::vector<MergedPage> out;
    for (QPDFPageObjectHelper page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        MergedPage info;
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        info.width = box.urx - box.llx;
        info.height = box.ury - box.lly;
        Placement placement;
        page.parseContents(&placement);
        if (!placement.draws.empty()) {
            const auto& [ctm, name] = placement.draws.front();
            // The name still has its leading slash, as the dictionary key does.
            QPDFObjectHandle form = page.getObjectHandle().getKey("/Resources").getKey("/XObject").getKey(name);
            Mat formMatrix;
            // Without a /Matrix the identity stays, which is the PDF default.
            if (QPDFObjectHandle fm = form.getDict().getKey("/Matrix"); fm.isArray()) {
                const QPDFObjectHandle::Matrix m = fm.getArrayAsMatrix();
                formMatrix = {m.a, m.b, m.c, m.d, m.e, m.f};
            }
            // A 300 x 400 box under a scale of 595/300 comes out 595 wide and about 793.3 high.
            const QPDFObjectHandle::Rectangle r =
                formMatrix.then(ctm).map(form.getDict().getKey("/BBox").getArrayAsRectangle());
            info.placed = std::vector<double>{r.llx, r.lly, r.urx - r.llx, r.ury - r.lly};
        }
        out.push_back(info);
    }
    return out;
}

QString pagePattern(const std::vector<MergedPage>& pages) {
    QString s;
    for (const auto& p : pages) s += p.placed ? QLatin1Char('C') : QLatin1Char('B');
    return s;
}
