/*
 * Asks for a path with Qt's file dialog, blocking until the user answers, and turns the empty path
 * of a cancelled dialog into nullopt.
 */
#include "common/widget/custom_print_popup/print_popup_options.h"

#include <QFileDialog>

std::optional<QString> platformSaveFileDialog(QWidget* parent, const SaveFileRequest& request) {
    QFileDialog::Options options;
    if (!request.confirmOverwrite) options |= QFileDialog::DontConfirmOverwrite;
    const QString path = QFileDialog::getSaveFileName(parent, request.title, request.suggestedName, request.filter,
                                                      nullptr, options);
    if (path.isEmpty()) return std::nullopt;
    return path;
}
