#include "pages/members/members_phase_row.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/filled_button.h"
#include "common/widget/tap_area.h"
#include "pages/members/members_controller.h"
#include "pages/members/members_page_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

using namespace MembersStyle;

namespace {

class PhaseChip : public Tappable {
public:
    PhaseChip(QString text, bool chosen, QWidget* parent) : Tappable(parent), _text(std::move(text)), _chosen(chosen) {
        setCursor(Qt::PointingHandCursor);
        setProperty("chipText", _text);
        setProperty("chipChosen", _chosen);
        const QFontMetricsF metrics(font());
        setFixedSize(qCeil(metrics.horizontalAdvance(_text)) + 2 * su::wi(kChipPaddingX), su::hi(kPhaseRowHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(_chosen ? kChosenChipBackground : PageLooks::kHeaderGround));
        const double radius = su::r(kChipRadius);
        painter.drawRoundedRect(rect(), radius, radius);
        painter.setFont(font());
        painter.setPen(QColor::fromRgba(_chosen ? kChosenChipText : kChipText));
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QFont font() const { return AppFonts::font(AppFonts::kRegular, su::sp(kChipTextSize)); }
    QString _text;
    bool _chosen;
};

}  // namespace

MembersPhaseRow::MembersPhaseRow(MembersController* controller, std::function<void()> onAdd, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("MembersPhaseRow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    _chipRow = new QHBoxLayout;
    layout->addLayout(_chipRow);
    layout->addStretch(1);

    _add = new FilledButton(QStringLiteral("添加线索"),
                            {.radius = kButtonRadius,
                             .fontSize = kChipTextSize,
                             .size = {kAddButtonWidth, kPhaseRowHeight},
                             .icon = QString::fromUtf8(kAddIcon),
                             .iconSide = kAddIconSize},
                            this);
    _add->setObjectName(QStringLiteral("addLeadButton"));
    connect(_add, &QPushButton::clicked, this, [onAdd = std::move(onAdd)] {
        if (onAdd) onAdd();
    });
    layout->addWidget(_add);

    applySizes();
    setController(controller);
}

void MembersPhaseRow::applySizes() {
    setFixedHeight(su::hi(kPhaseRowHeight));
    _chipRow->setSpacing(su::wi(kChipGap));
    // Chips are sized as they are built.
    rebuild();
}

void MembersPhaseRow::setController(MembersController* controller) {
    _controller = controller;
    if (_controller) {
        _controller->phases.subscribe(this, [this] { rebuild(); });
        _controller->phaseIndex.subscribe(this, [this] { rebuild(); });
    }
    rebuild();
}

QString MembersPhaseRow::chipText(QWidget* chip) { return chip->property("chipText").toString(); }
bool MembersPhaseRow::chipChosen(QWidget* chip) { return chip->property("chipChosen").toBool(); }

void MembersPhaseRow::rebuild() {
    for (QWidget* chip : _chips) chip->deleteLater();
    _chips.clear();
    if (!_controller) return;
    for (int i = 0; i < int(_controller->phases.size()); ++i) {
        const auto& phase = _controller->phases.at(i);
        const QString text = phase->name.value_or(QString()) + QLatin1Char(' ') + QString::number(phase->cnt);
        auto* chip = new PhaseChip(text, i == _controller->phaseIndex(), this);
        chip->onTap = [this, i] {
            if (_controller) _controller->onSelectPhases(i);
        };
        _chipRow->addWidget(chip);
        _chips.append(chip);
    }
}
