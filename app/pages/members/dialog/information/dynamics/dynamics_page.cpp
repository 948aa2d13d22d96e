/*
 * Shows a line for typing a new record above a timeline of the stored ones, both in one scrolling
 * column. The constructor fills the controller first, then builds the widgets that read from it,
 * and then follows its records list. A tap on the submit button goes to the controller's
 * addDynamics, and the reload after a success comes back through records, which rebuilds the
 * timeline. A change of screen scale runs applySizes, which needs the widgets of buildInputLine to
 * exist.
 */
#include "pages/members/dialog/information/dynamics/dynamics_page.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/button_submit.h"
#include "common/widget/input_text_field.h"
#include "common/widget/node_line/connectors.h"
#include "common/widget/node_line/node_line.h"
#include "pages/members/dialog/information/dynamics/dynamics_style.h"
#include "pages/members/dialog/information/dynamics/dynamics_tile.h"
#include "pages/members/dialog/information/record_scroll.h"
#include "common/widget/members_select_pop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace DynamicsStyle;

DynamicsPage::DynamicsPage(BoundController<DynamicsPageController> controller, Args args, QWidget* parent)
    : QWidget(parent), _controller(std::move(controller)) {
    setObjectName(QStringLiteral("DynamicsPage"));
    // The staff list goes in before initMem, which searches it for the member's follower; with the
    // list still empty, staffIndex would stay at -1.
    _controller->staffs = std::move(args.staffs);
    _controller->afterAdd = std::move(args.afterAdd);
    _controller->pageArea = args.pageArea;
    // The follower chosen first comes from the member.
    _controller->initMem(std::move(args.member));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    _column = new QVBoxLayout(body);
    _column->addWidget(buildInputLine());
    // The stretch stays last and takes the spare height, so the input line keeps to the top when
    // there is no timeline.
    _column->addStretch(1);
    outer->addWidget(record_scroll::make(body, this));
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &DynamicsPage::applySizes);

    _controller->records.subscribe(this, [this] { redrawTimeline(); });
    redrawTimeline();
}

void DynamicsPage::applySizes() {
    _column->setContentsMargins(kPaddingX.px(), kPaddingTop.px(), kPaddingX.px(), 0);
    _column->setSpacing(kTimelineTop.px());
    _inputRow->setSpacing(kInputGap.px());
    _input->setFixedHeight(kInputHeight.px());
    _staff->setFixedHeight(kInputHeight.px());
    // The field keeps the staff member picked since it was made.
    MembersSelectPop::Args staffArgs = _staff->args();
    staffArgs.maxWidth = kStaffWidth.scaled();
    staffArgs.selectIndex = _staff->selectIndex();
    _staff->setArgs(std::move(staffArgs));
    // submitArgs fixes the scaled width and height as it runs, so the button needs a new set after
    // each change of scale.
    _submit->setArgs(submitArgs());
    // The records' tiles and dashes take their sizes as they are made.
    if (_timeline) redrawTimeline();
}

ButtonSubmit::Args DynamicsPage::submitArgs() const {
    // The button keeps the callback, so it holds guarded pointers: a tap after the controller or
    // the tab went does nothing.
    QPointer<DynamicsPageController> controller = _controller.get();
    QPointer<const QWidget> tab = this;
    return {.width = kSubmit.width.scaled(),
            .height = kSubmit.height.scaled(),
            .onTap = [controller, tab] {
                if (controller && tab) controller->addDynamics(const_cast<QWidget*>(tab.data()));
            },
            .text = kSubmitText};
}

QWidget* DynamicsPage::buildInputLine() {
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    _inputRow = row;
    // The field edits the controller's own contentController, so the text addDynamics reads is
    // what was typed, and its clear() empties the field.
    _input = new InputTextField({.maxLength = kMaxLength, .hintText = kHint, .controller = &_controller->contentController},
                                line);
    _input->setObjectName(QStringLiteral("dynamicsInput"));
    row->addWidget(_input, 1);
    QPointer<DynamicsPageController> controller = _controller.get();
    // QList::value gives a null pointer for an index outside the list, so -1, a null entry and an
    // empty name all end as kNoName.
    const auto nameAt = [controller](int i) {
        const auto staff = controller ? controller->staffs.value(i) : nullptr;
        return staff && staff->name && !staff->name->isEmpty() ? *staff->name : kNoName;
    };
    _staff = new MembersSelectPop({.itemText = nameAt,
                                   .text = _controller->getStaffDefName(),
                                   .itemCount = int(_controller->staffs.size()),
                                   .onSelect =
                                       [controller, nameAt](int i) {
                                           if (controller) controller->staffIndex = i;
                                           return nameAt(i);
                                       },
                                   .selectIndex = _controller->staffIndex()},
                                  line);
    _staff->setObjectName(QStringLiteral("staffSelect"));
    row->addWidget(_staff, 0, Qt::AlignVCenter);
    _submit = new ButtonSubmit(submitArgs(), line);
    _submit->setObjectName(QStringLiteral("submitButton"));
    row->addWidget(_submit, 0, Qt::AlignVCenter);
    return line;
}

QWidget* DynamicsPage::buildType(int index) const {
    const auto record = _controller ? _controller->records.items().value(index) : nullptr;
    auto* label = new QLabel(QStringLiteral("【") + (record ? record->type.value_or(QString()) : QString()) +
                             QStringLiteral("】"));
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("dynamicsType"));
    StyleRes::make(kText, kTypeSize.value, AppFonts::kRegular).applyTo(label);
    // The tile sets the same kNodeGap as its left margin, so the node has equal space on both
    // sides.
    label->setContentsMargins(0, 0, kNodeGap.px(), 0);
    return label;
}

QWidget* DynamicsPage::buildNode() const {
    auto* node = new QLabel;
    node->setFixedSize(kNodeSize, kNodeSize);
    // The page's own pixel ratio is used, since the new label has no parent or window yet to take
    // one from.
    node->setPixmap(Assets::pixmap(kNode, QSize(kNodeSize, kNodeSize), devicePixelRatioF()));
    return node;
}

void DynamicsPage::redrawTimeline() {
    if (!_controller) return;
    delete _timeline;
    // Deleting the widget also takes it out of the column. The pointer is cleared at once because
    // an empty list returns below, and timeline() and applySizes would otherwise see a deleted
    // widget.
    _timeline = nullptr;
    const int count = int(_controller->records.size());
    if (count == 0) return;
    _timeline = NodeLine::tileBuilder(NodeLineTileBuilder::connected({
        .connectorBuilder = [](QWidget*, int, ConnectorType) -> QWidget* {
            return new DashedLineConnector(
                {.color = QColor::fromRgba(kConnector), .dash = kDash.scaled(), .gap = kDashGap.scaled()});
        },
        .contentsBuilder = [this](QWidget*, int index) -> QWidget* {
            const auto record = _controller ? _controller->records.items().value(index) : nullptr;
            return new DynamicsTile(record ? *record : model::dynamics_model::DynamicsModel{});
        },
        .indicatorBuilder = [this](QWidget*, int) -> QWidget* { return buildNode(); },
        .indicatorPositionBuilder = [](QWidget*, int) { return 0.0; },
        .itemCount = count,
        .nodePositionBuilder = [](QWidget*, int) { return 0.0; },
        .oppositeContentsBuilder = [this](QWidget*, int index) -> QWidget* { return buildType(index); },
    }));
    _timeline->setObjectName(QStringLiteral("dynamicsTimeline"));
    // Index 1 is between the input line at 0 and the stretch, which moves on to 2.
    _column->insertWidget(1, _timeline);
}
