#pragma once
// One on/off chip of the word-plan dialogs (a textbook or a weekday): a box
// of a fixed width with a check-box icon and the text, blue on light blue
// while on, dark on white while off. A tap runs `onTap`; the owner flips the
// state and draws the chip again.

#include "common/design_units.h"
#include "common/widget/tap_area.h"

class WordPlanChip : public Tappable {
    Q_OBJECT
public:
    WordPlanChip(design::W width, QWidget* parent = nullptr);

    void setLook(const QString& text, bool on);
    QString text() const { return _text; }
    bool isOn() const { return _on; }
    QString icon() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    design::W _width;
    QString _text;
    bool _on = false;
};
