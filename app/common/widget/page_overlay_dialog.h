#pragma once
// A dialog over one page area: the area is dimmed with rounded corners and
// the dialog sits in it by `alignment`. A tap on the dialog never reaches
// the dimmed region; a tap on the region, when allowed, removes the entry
// and then tells the caller. The entry covers the area's box as measured
// in the window, and measures it again when the window changes size.

#include "common/design_units.h"
#include "common/widget/overlay_entry.h"

#include <QWidget>
#include <functional>

struct PageOverlayOptions {
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    bool isAllowBackgroundClickDismiss = true;
    std::function<void()> onBackgroundClick;
    // A toast's entry: it stays above every entry inserted after it.
    bool staysOnTop = false;
};

class PageOverlayDialog {
public:
    static constexpr QRgb kScrimColor = 0x60000000;
    static constexpr design::R kScrimRadius{15};

    // `context` is the laid-out page area to cover; the returned entry is
    // the caller's to remove when its dialog closes.
    static OverlayEntry obtainOverlayDialog(QWidget* dialog, QWidget* context,
                                            PageOverlayOptions options = {});
};
