#pragma once
// A flat progress bar: a rounded track with the done part filled from the
// left. The accessible value reads the percentage as a real number and "%".

#include <QColor>
#include <QWidget>

class UpdateProgressBar : public QWidget {
    Q_OBJECT
public:
    UpdateProgressBar(QRgb track, QRgb fill, QWidget* parent = nullptr);

    // Clamped to 0.0 .. 1.0.
    void setProgress(double progress);
    double progress() const { return _progress; }
    // Corner radius in logical pixels.
    void setRadius(double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _track;
    QColor _fill;
    double _progress = 0;
    double _radius = 0;
};
