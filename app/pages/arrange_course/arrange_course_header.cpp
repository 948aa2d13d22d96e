#include "pages/arrange_course/arrange_course_header.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/custom_checkbox.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/members/members_cell_text.h"
#include "pages/members/provider/members_filter_pop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace ArrangeCourseStyle;

namespace {
// The order arrow, drawn upside down while the order is oldest first.
class OrderArrow : public QWidget {
public:
    explicit OrderArrow(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(su::wi(kOrderIconSize), su::wi(kOrderIconSize));
    }
    void setFlipped(bool flipped) {
        _flipped = flipped;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (_flipped) painter.setTransform(QTransform(1, 0, 0, -1, 0, height()));
        painter.drawPixmap(rect(), Assets::pixmap(QString::fromUtf8(kOrderIcon), size(), devicePixelRatioF()));
    }

private:
    bool _flipped = false;
};
}  // namespace

ArrangeCourseHeader::ArrangeCourseHeader(ArrangeCourseController* controller, std::function<void()> afterChoice,
                                         QWidget* parent)
    : ArrangeColumnsRow(parent), _controller(controller), _afterChoice(std::move(afterChoice)) {
    setObjectName(QStringLiteral("ArrangeCourseHeader"));
    setFixedHeight(su::hi(kHeaderHeight));
    const TextStyle style = StyleRes::make(kTextColor, kHeaderTextSize, AppFonts::kMedium);
    for (int c : {kMember, kCourse, kBegin, kEnd, kScheduled, kSigned, kAction})
        setCell(c, new MembersCellText(QString::fromUtf8(kTitles.at(c)), style, this));
    QPointer<ArrangeCourseController> target = controller;
    _selectAll = new CustomCheckbox(false, [target] {
        if (target) target->toggleSelectAll(!target->isSelectAll());
    });
    setCell(kCheck, paddedCell(_selectAll, this));
    _staff = new MembersFilterPop({}, this);
    setCell(kStaff, _staff);
    _state = new MembersFilterPop({}, this);
    setCell(kState, _state);
    setCell(kPayTime, buildOrderCell());
    if (_controller) {
        _controller->isSelectAll.subscribe(this, [this] { _selectAll->setValue(_controller->isSelectAll()); });
        _controller->isDesc.subscribe(this, [this] { static_cast<OrderArrow*>(_arrow)->setFlipped(orderArrowFlipped()); });
        _selectAll->setValue(_controller->isSelectAll());
    }
    static_cast<OrderArrow*>(_arrow)->setFlipped(orderArrowFlipped());
    refresh();
}

QWidget* ArrangeCourseHeader::buildOrderCell() {
    auto* cell = new TapArea(this);
    cell->setObjectName(QStringLiteral("orderCell"));
    cell->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(su::wi(kCellPaddingX), 0, 0, 0);
    layout->setSpacing(su::wi(kOrderIconGap));
    auto* title = new QLabel(QString::fromUtf8(kTitles.at(kPayTime)), cell);
    StyleRes::make(kTextColor, kHeaderTextSize, AppFonts::kMedium).applyTo(title);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(title);
    _arrow = new OrderArrow(cell);
    layout->addWidget(_arrow);
    layout->addStretch(1);
    cell->onTap = [this] {
        if (_controller) _controller->toggleOrder();
    };
    _order = cell;
    return cell;
}

bool ArrangeCourseHeader::orderArrowFlipped() const { return _controller && !_controller->isDesc(); }

void ArrangeCourseHeader::refresh() {
    if (!_controller) return;
    QPointer<ArrangeCourseController> c = _controller;
    const auto after = _afterChoice;
    QStringList staff;
    for (const auto& s : _controller->staffOptions) staff.append(s && s->name ? *s->name : QStringLiteral("--"));
    _staff->setArgs({
        .onSelect = [c, after](int row) -> QString {
            if (!c) return QString();
            const QString shown = c->onSelectStaff(row);
            if (after) after();
            return shown;
        },
        .selectIndex = _controller->staffIndex,
        .text = _controller->getStaffsName(),
        .itemCount = int(staff.size()),
        .itemText = [staff](int row) { return staff.value(row); },
        .fieldWidth = share(kStaff) * width(),
    });
    const QStringList states = _controller->stateNames;
    _state->setArgs({
        .onSelect = [c, after](int row) -> QString {
            if (!c) return QString();
            const QString shown = c->onSelectState(row);
            if (after) after();
            return shown;
        },
        .selectIndex = _controller->stateIndex,
        .text = _controller->getStateName(),
        .itemCount = int(states.size()),
        .itemText = [states](int row) { return states.value(row); },
        .fieldWidth = share(kState) * width(),
    });
}

void ArrangeCourseHeader::resizeEvent(QResizeEvent* event) {
    ArrangeColumnsRow::resizeEvent(event);
    refresh();
}

void ArrangeCourseHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(kHeaderBackground));
}
