#pragma once
// An image asset that reacts to taps: the close controls and the eye icon.

#include "common/widget/tap_area.h"

class ImageTap : public Tappable {
    Q_OBJECT
public:
    ImageTap(const QString& assetPath, QSize size, QWidget* parent = nullptr);
    void setAsset(const QString& assetPath);
    QString asset() const { return _asset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _asset;
};
