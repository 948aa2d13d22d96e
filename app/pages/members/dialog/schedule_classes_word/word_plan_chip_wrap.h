#pragma once
// A run of chips of one width that wraps onto further lines in the width
// its parent gives it. The owner hands in every chip's text and state after
// each change; a tap reports the chip's position.

#include "common/design_units.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class WordPlanChip;

class WordPlanChipWrap : public QWidget {
    Q_OBJECT
public:
    struct Chip {
        QString text;
        bool on = false;
    };

    WordPlanChipWrap(design::W chipWidth, std::function<void(int)> onTap, QWidget* parent = nullptr);

    // Draws the chips again; the chip widgets stay when the count is the same.
    void setChips(const QList<Chip>& chips);
    const QList<WordPlanChip*>& chips() const { return _chips; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int perLine(int width) const;
    void applySizes();
    void place();

    design::W _chipWidth;
    std::function<void(int)> _onTap;
    QList<WordPlanChip*> _chips;
};
