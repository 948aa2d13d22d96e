#pragma once
// What a print dialog's job came to, handed to its opener once the job is
// with the printer or saved: where it went, with which settings, and which
// of the dialog's documents it holds. A document that could not be read
// (a password PDF, a damaged file, an error page) is not in the job, and
// whatever stands behind it was not printed.

#include <QList>
#include <QString>
#include <optional>

struct PrintOutcome {
    // All three as they were at the tap of 打印: a change while the job
    // renders or spools is for the next print.
    QString printer;
    int copies = 1;
    bool duplex = true;
    // Positions in the dialog's documents, in order, of those in the job.
    QList<int> printed;
    // The folder of the saved copy on the PDF printer's path.
    std::optional<QString> openPath;

    // Of `perDocument`, given in the order of the dialog's documents, the
    // entries of the documents in the job.
    template <class T>
    QList<T> ofPrinted(const QList<T>& perDocument) const {
        QList<T> out;
        for (int at : printed)
            if (at >= 0 && at < perDocument.size()) out.append(perDocument[at]);
        return out;
    }
};
