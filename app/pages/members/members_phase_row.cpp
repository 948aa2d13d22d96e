/*
 * Draws one chip per phase and replaces them all whenever the phase list or the chosen index
 * changes. A tap only passes the chip's position to onSelectPhases(); the highlight moves once
 * `phaseIndex` changes and its subscription calls rebuild(). The controller can be swapped or
 * absent, while the add button works through the callback given at construction and does not need
 * one.
 */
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

// A chip's text and chosen state are fixed for its lifetime. They are also stored as dynamic
// properties, because this class is local to the file and chipText() and chipChosen() get a plain
// QWidget.
class PhaseChip : public Tappable {
public:
    PhaseChip(QString text, bool chosen, QWidget* parent) : Tappable(parent), _text(std::move(text)), _chosen(chosen) {
        setCursor(Qt::PointingHandCursor);
        setProperty("chipText", _text);
        setProperty("chipChosen", _chosen);
        const QFontMetricsF metrics(font());
        // The text width is rounded up so that the last glyph is not cut. An advance of 50.3 with
        // a padding of 16 px gives 51 + 32 = 83 px.
        setFixedSize(qCeil(metrics.horizontalAdvance(_text)) + 2 * kChip.paddingX.px(), kPhaseRowHeight.px());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(_chosen ? kChip.chosenGround : PageLooks::kHeaderGround));
        const double radius = kChip.radius.scaled();
        painter.drawRoundedRect(rect(), radius, radius);
        painter.setFont(font());
        painter.setPen(QColor::fromRgba(_chosen ? kChip.chosenText : kChip.textColor));
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    // Hides QWidget::font(), so that measuring in the constructor and painting use the same font
    // at the current scale.
    QFont font() const { return AppFonts::font(AppFonts::kRegular, kChip.text.scaled()); }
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
    // The chips have a layout of their own, so those appended by a later rebuild stay left of the
    // stretch and the button.
    _chipRow = new QHBoxLayout;
    layout->addLayout(_chipRow);
    layout->addStretch(1);

    _add = new FilledButton(QStringLiteral("添加线索"),
                            {.radius = kAddButton.radius.value,
                             .fontSize = kChip.text.value,
                             .size = {kAddButton.width.value, kPhaseRowHeight.value},
                             .icon = QString::fromUtf8(kAddIcon),
                             .iconSide = kAddButton.iconSize.value},
                            this);
    _add->setObjectName(QStringLiteral("addLeadButton"));
    connect(_add, &QPushButton::clicked, this, [onAdd = std::move(onAdd)] {
        if (onAdd) onAdd();
    });
    layout->addWidget(_add);

    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &MembersPhaseRow::applySizes);
    // applySizes() has already drawn the chips once; this call adds the subscriptions.
    setController(controller);
}

void MembersPhaseRow::applySizes() {
    setFixedHeight(kPhaseRowHeight.px());
    _chipRow->setSpacing(kChip.gap.px());
    // Chips are sized as they are built.
    rebuild();
}

// With a null controller the old chips are removed and none are drawn.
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
    // A rebuild can start inside a chip's own onTap, when the selection changes `phaseIndex`.
    // deleteLater() keeps that chip alive until its handler has returned.
    for (QWidget* chip : _chips) chip->deleteLater();
    _chips.clear();
    if (!_controller) return;
    for (int i = 0; i < int(_controller->phases.size()); ++i) {
        const auto& phase = _controller->phases.at(i);
        // A phase named "A" with a count of 12 reads "A 12"; without a name only the space and the
        // count remain.
        const QString text = phase->name.value_or(QString()) + QLatin1Char(' ') + QString::number(phase->cnt);
        auto* chip = new PhaseChip(text, i == _controller->phaseIndex(), this);
        // The captured position stays valid because a change of `phases` replaces every chip.
        chip->onTap = [this, i] {
            if (_controller) _controller->onSelectPhases(i);
        };
        _chipRow->addWidget(chip);
        _chips.append(chip);
    }
}
