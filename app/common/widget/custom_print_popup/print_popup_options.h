#pragma once
// What a print dialog is given besides its documents: where the channel
// runs, how the platform's save-file dialog is asked and how pages are
// rendered. Tests put fakes in them.

#include "tools/print/worker_render_options.h"

#include <QString>
#include <functional>
#include <optional>

class BinaryMessenger;
class QWidget;

struct SaveFileRequest {
    QString title;
    QString filter;         // "Files (*.pdf)"
    QString suggestedName;
    bool confirmOverwrite = true;
};

// The chosen full path, or none when the user cancels.
using SaveFileDialog = std::function<std::optional<QString>(QWidget* parent, const SaveFileRequest& request)>;

struct PrintPopupOptions {
    BinaryMessenger* messenger = nullptr;  // none: the host's messenger
    SaveFileDialog saveFileDialog;         // none: the platform's dialog
    WorkerRenderOptions render;            // the print path's page rendering
};

// The platform's save-file dialog (QFileDialog).
std::optional<QString> platformSaveFileDialog(QWidget* parent, const SaveFileRequest& request);
