#pragma once
// Reads a merged document back with qpdf: each page's box and, for a page
// that shows a source page, the rectangle that page lands in.

#include <QString>
#include <optional>
#include <vector>

struct MergedPage {
    double width = 0;
    double height = 0;
    // x, y, width, height of the placed source page; none on a blank page.
    std::optional<std::vector<double>> placed;
};

std::vector<MergedPage> readMergedPdf(const QString& path);
// "C" for a page with a source page on it, "B" for a blank one.
QString pagePattern(const std::vector<MergedPage>& pages);
