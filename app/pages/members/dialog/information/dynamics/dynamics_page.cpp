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
#include "pages/members/dialog/information/tab_controller.h"
#include "common/widget/members_select_pop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace DynamicsStyle;

DynamicsPage::DynamicsPage(Member member, QWidget* parent)
    : QWidget(parent), _member(std::move(member)), _controller(tab_controller::fresh<DynamicsPageController>()) {
    setObjectName(QStringLiteral("DynamicsPage"));
    // The follower chosen first comes from the member.
    _controller->initMem(_member);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    _column = new QVBoxLayout(body);
    _column->setContentsMargins(su::wi(kPaddingX), su::hi(kPaddingTop), su::wi(kPaddingX), 0);
    _column->setSpacing(su::hi(kTimelineTop));
    _column->addWidget(buildInputLine());
    _column->addStretch(1);
    outer->addWidget(record_scroll::make(body, this));

    _controller->records.subscribe(this, [this] { redrawTimeline(); });
    redrawTimeline();
}

DynamicsPage::~DynamicsPage() { tab_controller::release(_controller); }

QWidget* DynamicsPage::buildInputLine() {
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(su::wi(kInputGap));
    _input = new InputTextField({.maxLength = kMaxLength, .hintText = kHint, .controller = &_controller->contentController},
                                line);
    _input->setObjectName(QStringLiteral("dynamicsInput"));
    _input->setFixedHeight(su::hi(kInputHeight));
    row->addWidget(_input, 1);
    QPointer<DynamicsPageController> controller = _controller;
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
                                   .selectIndex = _controller->staffIndex(),
                                   .maxWidth = su::w(kStaffWidth)},
                                  line);
    _staff->setObjectName(QStringLiteral("staffSelect"));
    _staff->setFixedHeight(su::hi(kInputHeight));
    row->addWidget(_staff, 0, Qt::AlignVCenter);
    _submit = new ButtonSubmit({.width = su::w(kSubmitWidth), .height = su::h(kSubmitHeight),
                                .onTap = [controller] {
                                    if (controller) controller->addDynamics();
                                },
                                .text = kSubmit},
                               line);
    _submit->setObjectName(QStringLiteral("submitButton"));
    row->addWidget(_submit, 0, Qt::AlignVCenter);
    return line;
}

QWidget* DynamicsPage::buildType(int index) const {
    const auto record = _controller ? _controller->records.items().value(index) : nullptr;
    auto* label = new QLabel(QStringLiteral("【") + (record ? record->type.value_or(QString()) : QString()) +
                             QStringLiteral("】"));
    label->setObjectName(QStringLiteral("dynamicsType"));
    StyleRes::make(kText, kTypeSize, AppFonts::kRegular).applyTo(label);
    label->setContentsMargins(0, 0, su::wi(kNodeGap), 0);
    return label;
}

QWidget* DynamicsPage::buildNode() const {
    auto* node = new QLabel;
    node->setFixedSize(kNodeSize, kNodeSize);
    node->setPixmap(Assets::pixmap(kNode, QSize(kNodeSize, kNodeSize), devicePixelRatioF()));
    return node;
}

void DynamicsPage::redrawTimeline() {
    if (!_controller) return;
    delete _timeline;
    _timeline = nullptr;
    const int count = int(_controller->records.size());
    if (count == 0) return;
    _timeline = NodeLine::tileBuilder(NodeLineTileBuilder::connected({
        .connectorBuilder = [](QWidget*, int, ConnectorType) -> QWidget* {
            return new DashedLineConnector(
                {.color = QColor::fromRgba(kConnector), .dash = su::h(kDash), .gap = su::h(kDashGap)});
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
    _column->insertWidget(1, _timeline);
}
