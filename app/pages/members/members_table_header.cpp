#include "pages/members/members_table_header.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "pages/members/members_cell_text.h"
#include "pages/members/members_controller.h"
#include "pages/members/members_page_style.h"
#include "pages/members/provider/members_filter_pop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace MembersStyle;

namespace {

// The filter columns in order, with what each reads and sets.
struct FilterColumn {
    int column;
    int MembersController::*index;
    QString (MembersController::*shown)() const;
};
const std::array<FilterColumn, 4> kFilterColumns{{
    {kGrade, &MembersController::gradeIndex, &MembersController::getGradesName},
    {kSupervisor, &MembersController::staffIndex, &MembersController::getStaffsName},
    {kIntent, &MembersController::intendIndex, &MembersController::getIntendsName},
    {kSource, &MembersController::sourceIndex, &MembersController::getSourcesName},
}};

// The names of one option list of the last list reply ("--" for an entry
// without one).
template <class T>
QStringList namesOf(const std::optional<model::List<T>>& list) {
    QStringList names;
    if (!list) return names;
    for (const auto& entry : *list) names.append(entry && entry->name ? *entry->name : QStringLiteral("--"));
    return names;
}

QStringList itemsOf(const MembersController* c, int column) {
    const auto& data = c->membersData();
    if (!data) return {};
    switch (column) {
    case kGrade: return namesOf(data->grades);
    case kSupervisor: return namesOf(data->staffs);
    case kIntent: return namesOf(data->intends);
    case kSource: return namesOf(data->sources);
    default: return {};
    }
}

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
    bool flipped() const { return _flipped; }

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

MembersTableHeader::MembersTableHeader(MembersController* controller, QWidget* parent)
    : MembersColumnsRow(parent), _controller(controller) {
    setObjectName(QStringLiteral("MembersTableHeader"));
    setFixedHeight(su::hi(kHeaderHeight));
    const TextStyle style = StyleRes::make(kTextColor, kHeaderTextSize, AppFonts::kMedium);
    for (int c = 0; c < int(kTitles.size()); ++c)
        if (c != kActivity) setCell(c, new MembersCellText(QString::fromUtf8(kTitles.at(c)), style, this));
    for (std::size_t i = 0; i < kFilterColumns.size(); ++i) {
        const FilterColumn& f = kFilterColumns.at(i);
        // The filter is the whole cell: its menu hangs from the cell's left edge.
        _filters.at(i) = new MembersFilterPop({}, this);
        setCell(f.column, _filters.at(i));
    }
    setCell(kActivity, buildOrderCell());
    setController(controller);
}

void MembersTableHeader::setController(MembersController* controller) {
    _controller = controller;
    if (_controller) {
        _controller->orderDesc.subscribe(this, [this] { drawOrder(); });
    }
    drawOrder();
    refresh();
}

QWidget* MembersTableHeader::buildOrderCell() {
    auto* cell = new TapArea(this);
    cell->setObjectName(QStringLiteral("orderCell"));
    cell->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(su::wi(kCellPaddingX), 0, 0, 0);
    layout->setSpacing(su::wi(kOrderIconGap));
    auto* title = new QLabel(QString::fromUtf8(kTitles.at(kActivity)), cell);
    StyleRes::make(kTextColor, kHeaderTextSize, AppFonts::kMedium).applyTo(title);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(title);
    auto* arrow = new OrderArrow(cell);
    _arrow = arrow;
    layout->addWidget(arrow);
    layout->addStretch(1);
    cell->onTap = [this] {
        if (_controller) _controller->toggleOrder();
    };
    _order = cell;
    return cell;
}

bool MembersTableHeader::orderArrowFlipped() const { return _controller && !_controller->orderDesc(); }

void MembersTableHeader::drawOrder() { static_cast<OrderArrow*>(_arrow)->setFlipped(orderArrowFlipped()); }

MembersFilterPop* MembersTableHeader::filter(int column) const {
    for (std::size_t i = 0; i < kFilterColumns.size(); ++i)
        if (kFilterColumns.at(i).column == column) return _filters.at(i);
    return nullptr;
}

void MembersTableHeader::refresh() {
    if (!_controller) return;
    for (std::size_t i = 0; i < kFilterColumns.size(); ++i) {
        const FilterColumn& f = kFilterColumns.at(i);
        const QStringList items = itemsOf(_controller, f.column);
        QPointer<MembersController> controller = _controller;
        _filters.at(i)->setArgs({
            .onSelect = [controller, f](int row) -> QString {
                if (!controller) return QString();
                controller->*f.index = row;
                controller->resetPage();
                controller->loadData();
                return (controller->*f.shown)();
            },
            .selectIndex = _controller->*f.index,
            .text = (_controller->*f.shown)(),
            .itemCount = int(items.size()),
            .itemText = [items](int row) { return items.value(row); },
            .fieldWidth = share(f.column) * width(),
        });
    }
}

void MembersTableHeader::resizeEvent(QResizeEvent* event) {
    MembersColumnsRow::resizeEvent(event);
    refresh();
}

void MembersTableHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(PageLooks::kHeaderGround));
}
