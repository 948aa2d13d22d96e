// Every member dialog at two window sizes, against its design sizes:
// opened at 1920 x 1080 (design pixels are window pixels there),
// then the window changed to 1366 x 768 while it is open, then opened anew
// at 1366 x 768. Each probe reads one length or font size that a line of
// the dialog's applySizes() sets; a line dropped from it leaves that length
// at its default or at the size the dialog was opened at, and the probe
// fails at one of the three steps (a redraw that applySizes() calls, such
// as the scheduling panels' rows, fails only the change while open). The
// lengths are design pixels; the side panels' width also comes
// from their size hint, so MemberSidePanel's own line is redundant.

#include "common/app_fonts.h"
#include "common/page_looks.h"
#include "common/style_res.h"
#include "common/widget/button_submit.h"
#include "common/widget/form_error_line.h"
#include "common/widget/highlight_text.h"
#include "common/widget/input_text_field.h"
#include "common/widget/calendar_select_pop.h"
#include "common/widget/left_and_right_select_pop.h"
#include "common/widget/members_select_pop.h"
#include "common/widget/panel_title_bar.h"
#include "common/widget/tap_area.h"
#include "common/widget/radio_select.h"
#include "core/state/controller_registry.h"
#include "data/model/applied_classes_model.h"
#include "data/model/members.h"
#include "data/model/pay_records_model.h"
#include "dialog_fixture.h"
#include "pages/members/dialog/add_member_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/validity_date_field.h"
#include "pages/members/dialog/dt_join_class/dt_join_class_dialog.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_controller.h"
#include "pages/members/dialog/information/applied_classes_word/widget/add_train_dialog.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/dialog/member_info_tab_bar.h"
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_dialog.h"
#include "pages/members/dialog/refund_dialog.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_dialog.h"
#include "pages/members/dialog/schedule_classes/schedule_lesson_row.h"
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_dialog.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_dialog.h"
#include "pages/members/members_controller.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "schedule_classes/schedule_fixture.h"
#include "schedule_classes_word/word_plan_fixture.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QtMath>
#include <functional>
#include <string>

namespace {

using model::members::Members;
using model::pay_records_model::PayRecordsModel;

// -- Reading lengths off the widget tree --------------------------------

// Where a widget or a layout lies among the items of a layout.
struct Place {
    // Null when nothing was found. Callers test this field and not the index, so an empty Place
    // can be passed on to gapAt() without a check of its own.
    QLayout* layout = nullptr;
    // Counts the layout's items with spacers included, which is what lets gapAt() step to a
    // neighbouring gap by adding -1 or 1.
    int index = -1;
};

// Searches one widget's layout tree depth first for either a widget or a layout; the caller passes
// null for the one it is not looking for. The answer is the innermost layout that holds the target
// directly. In a column of a spacer and a row, where the row holds a label, a spacer and a field,
// the field is found as item 2 of the row, not as part of item 1 of the column.
Place findIn(QLayout* in, const QWidget* widget, const QLayout* layout) {
    for (int i = 0; i < in->count(); ++i) {
        QLayoutItem* item = in->itemAt(i);
        // The null checks matter: a spacer item returns null from both widget() and layout(), so
        // without them the unused search key would match the first spacer met.
        if ((widget && item->widget() == widget) || (layout && item->layout() == layout)) return {in, i};
        // Only nested layouts are entered. For an item that holds a widget, layout() is null, so
        // the layout inside a child widget is not searched; placeOf() copes by starting from the
        // target's own parent.
        if (QLayout* inner = item->layout())
            if (Place found = findIn(inner, widget, layout); found.layout) return found;
    }
    return {};
}

// Finds where a widget lies by going up from its parent and searching the layout of each ancestor
// that has one. The nearest ancestor wins, so the place is the one in the closest block around the
// widget. A null widget, or one that no layout holds, gives an empty Place.
Place placeOf(const QWidget* widget) {
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget())
        if (up->layout())
            if (Place found = findIn(up->layout(), widget, nullptr); found.layout) return found;
    return {};
}

// The same for a layout. A nested layout is looked up in the top layout of its widget. A top
// layout has no siblings, so the widget that owns it is looked up instead. This way a probe can
// ask for the gap beside a row without knowing whether the row is a plain nested layout or a
// widget with a layout of its own.
Place placeOf(QLayout* layout) {
    // For a nested layout Qt returns the widget that the outermost layout is installed on, so one
    // call is enough at any depth. It is null for a layout that is not installed on a widget yet.
    QWidget* owner = layout ? layout->parentWidget() : nullptr;
    if (!owner || !owner->layout() || owner->layout() == layout) {
        // The top layout of its widget: its place is that of the widget.
        return owner ? placeOf(owner) : Place{};
    }
    return findIn(owner->layout(), nullptr, layout);
}

// The layout that holds `widget` directly.
QLayout* holder(const QWidget* widget) { return placeOf(widget).layout; }
// Null when the holder is missing or is some other kind of layout; gapBefore() and gapAfter() turn
// that null into kNone. The refund probes use this to get from a label to its whole row, and then
// measure the gap above or under that row.
QBoxLayout* box(const QWidget* widget) { return qobject_cast<QBoxLayout*>(holder(widget)); }

// The answer for "nothing to measure". The expected values come from positive design sizes, so a
// negative number cannot match one by accident, and a missing widget shows up as a failed
// comparison with a value that is easy to recognise.
constexpr int kNone = -1000;

// The length along its layout of the gap `offset` items from `at`; kNone
// when there is no gap there.
int gapAt(Place at, int offset) {
    if (!at.layout) return kNone;
    // itemAt() returns null for an index outside the layout, so asking for the gap before the
    // first item or after the last one ends in kNone and needs no range check here.
    QLayoutItem* item = at.layout->itemAt(at.index + offset);
    QSpacerItem* gap = item ? item->spacerItem() : nullptr;
    // Only explicit spacer items count as gaps. A layout's spacing() and its margins are no items,
    // so the probes for those read them from the layout directly.
    if (!gap) return kNone;
    const auto* line = qobject_cast<QBoxLayout*>(at.layout);
    // A gap added to a box layout has its length in the layout's direction and 0 across it.
    // Reading the height in a row would therefore give 0 for a gap of 20. A layout that is not a
    // box is read by height.
    const bool across = line && (line->direction() == QBoxLayout::LeftToRight || line->direction() == QBoxLayout::RightToLeft);
    // The size hint is the length that was set on the spacer, while its geometry could also
    // include room the layout handed out.
    return across ? gap->sizeHint().width() : gap->sizeHint().height();
}
int gapBefore(const QWidget* w) { return gapAt(placeOf(w), -1); }
int gapAfter(const QWidget* w) { return gapAt(placeOf(w), 1); }
int gapBefore(QLayout* l) { return gapAt(placeOf(l), -1); }
int gapAfter(QLayout* l) { return gapAt(placeOf(l), 1); }

// Compares in pixels because the dialogs' fonts are sized in pixels. QFont returns -1 here for a
// font whose size was set in points, so such a font fails the probe as well.
int fontOf(const QWidget* w) { return w ? w->font().pixelSize() : kNone; }
// The labels inside `in`, in the order they were made.
QList<QLabel*> labelsIn(QWidget* in) { return in ? in->findChildren<QLabel*>() : QList<QLabel*>(); }

// Finds a label by its exact text, the first match in child order, hidden ones included. The text
// has to agree down to the punctuation: the refund panel's captions end in a full-width colon,
// those of the enrolment form in a plain one. The result is null without a match. fontOf() and the
// gap readers accept that, but probes that call a method on the result need the label to exist.
template <class T = QLabel>
T* labelText(QWidget* in, const QString& text) {
    for (T* label : in->findChildren<T*>())
        if (label->text() == text) return label;
    return nullptr;
}

// -- The design sizes ----------------------------------------------------

struct Probe {
    // Names the length in the failure message, next to the dialog's name and the step.
    std::string what;
    // Gets the open dialog at each check and looks its widgets up afresh, so no pointer is kept
    // from one opening to the next.
    std::function<int(QWidget*)> measure;
    // A function and not a number, because the right answer changes with the window: it is worked
    // out at the moment of the check, after the window has been resized.
    std::function<int()> expected;
};

// Builds a probe for a length given in design::W. Only the design number is captured; px() is
// called when the probe is checked. Calling it here would fix the value for the window size at
// which table() ran, and the checks after a resize would compare with a stale number.
Probe w(std::string what, double design, std::function<int(QWidget*)> measure) {
    return {std::move(what), std::move(measure), [design] { return design::W{design}.px(); }};
}
// As w(), for lengths given in design::H. A probe has to use the same unit as the line of
// applySizes() it watches, or the two can drift apart once the window is not at the design size.
Probe h(std::string what, double design, std::function<int(QWidget*)> measure) {
    return {std::move(what), std::move(measure), [design] { return design::H{design}.px(); }};
}
// As w(), for lengths given in design::R, such as the room under the information panel's pages.
Probe r(std::string what, double design, std::function<int(QWidget*)> measure) {
    return {std::move(what), std::move(measure), [design] { return design::R{design}.px(); }};
}
// A font of `design` sp.
Probe sp(std::string what, double design, std::function<int(QWidget*)> measure) {
    // The expected size is read back from a font made by AppFonts and not computed here, so the
    // comparison includes whatever the font code does to the number. The weight does not matter,
    // since only the pixel size is compared.
    return {std::move(what), std::move(measure), [design] { return AppFonts::font(AppFonts::kRegular, su::sp(design)).pixelSize(); }};
}
// The side panel's width (MemberSidePanel::applySizes).
Probe panelWidth(double design) {
    return w("panel width", design, [](QWidget* d) { return d->width(); });
}

// Adapts a reader for one dialog class to the QWidget signature that Probe wants. T has to be
// written out at the call, because it cannot be deduced from a lambda. The cast also accepts a
// derived class, which lets one set of ScheduleClassesPanel probes serve both scheduling dialogs.
template <class T>
std::function<int(QWidget*)> on(std::function<int(T*)> measure) {
    return [measure](QWidget* d) {
        T* typed = qobject_cast<T*>(d);
        // A null dialog or one of another class gives kNone, so the wrong dialog fails the
        // comparison and its reader is not run.
        return typed ? measure(typed) : kNone;
    };
}

// Declared ahead because DialogSizes::open takes the fixture by reference, while the fixture
// itself is defined below.
class MemberDialogSizesTest;
// One row of the table: how to bring a dialog up and what to measure on it. The test calls open
// twice per row, at the large and at the small window, so it must be repeatable and leave the
// dialog fully loaded. It may return null, which the test treats as a failure to open.
struct DialogSizes {
    const char* name;
    std::function<QWidget*(MemberDialogSizesTest&)> open;
    QList<Probe> probes;
};

// The using lines make the base fixture's helpers public. The opening functions in table() are
// lambdas outside this class, so they could not reach protected members through the reference they
// are given.
class MemberDialogSizesTest : public DialogFlowTest {
public:
    using DialogFlowTest::area;
    using DialogFlowTest::atWindow;
    using DialogFlowTest::settle;
    using DialogFlowTest::stack;
    using DialogFlowTest::tapOn;
    using DialogFlowTest::waitIdle;
    using DialogFlowTest::waitShown;
    void SetUp() override {
        DialogFlowTest::SetUp();
        // Registered once the base fixture is up, and before any dialog opens, since several of
        // the opening functions pass this controller on.
        members = registry().put<MembersController>();
        waitIdle("memberList");
    }
    void TearDown() override {
        // A row ends at the small window, and a failed ASSERT can leave the test there too. The
        // size is put back first, while the window still exists for the base class to tear down.
        atWindow(QSize(1920, 1080));
        DialogFlowTest::TearDown();
    }
    // A new object on each call, so a change a dialog makes to its member cannot reach the next
    // one. The facts and the note are filled in, which gives the information panel's labels
    // something to show.
    static CommonMemberDetailShow::Member member() {
        return std::make_shared<Members>(Members::fromJson(Json::parse(
            R"({"id": 1001, "name": "李思源", "mobile": "13800001111", "gender": "男", "intend": "高",
                "grade_name": "五年级", "school": "实验小学", "staff_name": "王丽", "source": "地推",
                "note": "周末上课", "birthday": "2014-05-04"})")));
    }

    // Null until SetUp() has run; the opening functions read it only from inside the test.
    MembersController* members = nullptr;
};

// -- The dialogs ---------------------------------------------------------

QList<DialogSizes> table() {
    // Nothing is opened while the table is built: the rows hold functions, and the test runs them
    // one at a time in this order.
    QList<DialogSizes> out;

    // The member information panel.
    out.append({"MemberInfoDialog",
                [](MemberDialogSizesTest& t) -> QWidget* {
                    // Blocks without an accessor are reached through a known child: the head is
                    // the parent of the name label, the facts block that of the first fact. The
                    // note has no design length either. It is expected to be exactly one text line
                    // high, its font's line height rounded up to a whole pixel.
                    MemberDialogSizesTest::stack().showMemberInfoDialog(nullptr, nullptr, MemberDialogSizesTest::member(), {}, {}, 0);
                    return t.waitShown<MemberInfoDialog>();
                },
                {panelWidth(1270),
                 h("gap above the head", 20, on<MemberInfoDialog>([](auto* d) { return gapBefore(d->headName()->parentWidget()); })),
                 h("gap above the facts", 16, on<MemberInfoDialog>([](auto* d) { return gapBefore(d->factLabels()[0]->parentWidget()); })),
                 h("gap above the tab bar", 36, on<MemberInfoDialog>([](auto* d) { return gapBefore(d->tabBar()->parentWidget()); })),
                 w("head padding", 20, on<MemberInfoDialog>([](auto* d) { return d->headName()->parentWidget()->layout()->contentsMargins().left(); })),
                 sp("name", 24, on<MemberInfoDialog>([](auto* d) { return fontOf(d->headName()); })),
                 w("gap before 报课", 20, on<MemberInfoDialog>([](auto* d) { return gapBefore(d->applyButton()); })),
                 w("报课 width", 100, on<MemberInfoDialog>([](auto* d) { return d->applyButton()->boxRect().width(); })),
                 h("报课 height", 30, on<MemberInfoDialog>([](auto* d) { return d->applyButton()->boxRect().height(); })),
                 w("facts padding", 20, on<MemberInfoDialog>([](auto* d) { return d->factLabels()[0]->parentWidget()->layout()->contentsMargins().right(); })),
                 w("gap between facts", 20, on<MemberInfoDialog>([](auto* d) { return d->factLabels()[0]->parentWidget()->layout()->spacing(); })),
                 sp("a fact", 14, on<MemberInfoDialog>([](auto* d) { return fontOf(d->factLabels().last()); })),
                 {"the note's line", on<MemberInfoDialog>([](auto* d) { return d->noteText()->sizeHint().height(); }),
                  [] { return qCeil(QFontMetricsF(AppFonts::defaultFont(su::sp(14))).height()); }},
                 r("room under the pages", 15, on<MemberInfoDialog>([](auto* d) { return d->tabBar()->parentWidget()->layout()->contentsMargins().bottom(); })),
                 w("tab bar margin", 20, on<MemberInfoDialog>([](auto* d) { return holder(d->tabBar())->contentsMargins().left(); }))}});

    // The refund panel.
    out.append({"RefundDialog",
                [](MemberDialogSizesTest& t) -> QWidget* {
                    // The course name is there to be measured too: the last probe turns a yes or
                    // no into 1 or 0 and demands that the whole name is displayed. A value column
                    // that stayed too narrow after a resize would shorten the text and give 0.
                    auto record = std::make_shared<PayRecordsModel>(PayRecordsModel::fromJson(Json::parse(
                        R"({"id": 7001, "lesson": "五年级英语同步精讲", "price": "6800.00", "trial": 1, "operator_id": 13,
                            "begin_date": "2024-09-02", "end_date": "2025-06-30", "lesson_times": 48})")));
                    MemberDialogSizesTest::stack().showRefundDialog(nullptr, nullptr, t.members, MemberDialogSizesTest::member(), {}, {},
                                                                    {}, record);
                    return t.waitShown<RefundDialog>();
                },
                {panelWidth(410),
                 h("gap above the amount", 10, [](QWidget* d) { return gapBefore(labelText(d, "退费金额：")->parentWidget()); }),
                 h("gap above a record row", 15, [](QWidget* d) { return gapBefore(box(labelText(d, "课程原价："))); }),
                 h("gap under a record row", 16, [](QWidget* d) { return gapAfter(box(labelText(d, "课程原价："))); }),
                 w("gap after a label", 10, [](QWidget* d) { return gapAfter(labelText(d, "经办人：")); }),
                 h("gap around a select row", 10, [](QWidget* d) { return gapBefore(box(labelText(d, "支付方式："))); }),
                 w("gap before 元", 8, [](QWidget* d) { return gapBefore(labelText(d, "元")); }),
                 w("room at a row's right", 20, [](QWidget* d) { return labelText(d, "课程原价：")->parentWidget()->layout()->contentsMargins().right(); }),
                 sp("a text", 14, [](QWidget* d) { return fontOf(labelText(d, "课程原价：")); }),
                 w("label column", 102, [](QWidget* d) { return labelText(d, "购买课时：")->width(); }),
                 w("amount box", 132, on<RefundDialog>([](auto* d) { return d->amountInput()->width(); })),
                 sp("元", 14, [](QWidget* d) { return fontOf(labelText(d, "元")); }),
                 w("error indent", 102, on<RefundDialog>([](auto* d) { return d->amountError()->layout()->contentsMargins().left(); })),
                 w("error icon gap", 4, on<RefundDialog>([](auto* d) { return d->amountError()->layout()->spacing(); })),
                 sp("error text", 12, on<RefundDialog>([](auto* d) { return fontOf(labelsIn(d->amountError()).value(0)); })),
                 h("gap above the note", 10, on<RefundDialog>([](auto* d) { return holder(d->noteInput())->contentsMargins().top(); })),
                 h("note label inset", InputTextField::kPaddingY.value,
                   [](QWidget* d) { return labelText(d, "备注：")->contentsMargins().top(); }),
                 {"course name cut to its room",
                  on<RefundDialog>([](auto* d) { return d->valueText(QStringLiteral("退费课程：")) == QStringLiteral("五年级英语同步精讲") ? 1 : 0; }),
                  [] { return 1; }}}});

    // The add and edit form.
    out.append({"AddMemberDialog",
                [](MemberDialogSizesTest& t) -> QWidget* {
                    // The caption column is a share of the panel and not a design length: 29
                    // percent of the panel's width less 20. For a panel of 410 at the large window
                    // that is 390 * 29 / 100 = 113.1, so 113 pixels are expected.
                    MemberDialogSizesTest::stack().showAddOrEditMemberDialog(nullptr, nullptr, t.members, {}, {});
                    return t.waitShown<AddMemberDialog>();
                },
                {panelWidth(410),
                 h("gap above the form", 20, on<AddMemberDialog>([](auto* d) { return gapBefore(d->nameInput()->parentWidget()->parentWidget()); })),
                 h("gap between rows", 20, on<AddMemberDialog>([](auto* d) { return gapAfter(d->schoolInput()->parentWidget()); })),
                 w("room at a row's right", 20, on<AddMemberDialog>([](auto* d) { return holder(d->schoolInput())->contentsMargins().right(); })),
                 {"caption column", on<AddMemberDialog>([](auto* d) { return labelText(d, QStringLiteral("学校："))->width(); }),
                  [] { return qRound((PageLooks::kSidePanel.width - design::W{20}).scaled() * 29 / 100); }},
                 sp("caption", 14, [](QWidget* d) { return fontOf(labelText(d, QStringLiteral("学校："))); }),
                 h("caption inset", InputTextField::kPaddingY.value,
                   [](QWidget* d) { return labelText(d, QStringLiteral("备注："))->contentsMargins().top(); }),
                 h("gap above an error line", 6,
                   on<AddMemberDialog>([](auto* d) { return holder(d->nameErrorLine())->spacing(); })),
                 w("gap between radios", 30, on<AddMemberDialog>([](auto* d) { return holder(d->genderRadios()[0])->spacing(); })),
                 w("gap between birthday selects", 10, on<AddMemberDialog>([](auto* d) { return holder(d->yearSelect())->spacing(); })),
                 w("year select", 90, on<AddMemberDialog>([](auto* d) { return d->yearSelect()->width(); }))}});

    // The enrolment form.
    out.append({"ApplyClassesDialog",
                [](MemberDialogSizesTest& t) -> QWidget* {
                    // The indent of 82 for the error line and the add button is the label column
                    // of 72 plus the gap of 10 after it, which puts both under the fields.
                    // Changing either part in the dialog means changing the indents and their
                    // probes as well.
                    MemberDialogSizesTest::stack().showApplyClassesDialog(nullptr, t.area, t.members, MemberDialogSizesTest::member(),
                                                                          {}, {});
                    t.waitIdle("memberEnrollFilter");
                    return t.waitShown<ApplyClassesDialog>();
                },
                {panelWidth(410),
                 sp("a text", 14, [](QWidget* d) { return fontOf(labelText(d, QStringLiteral("课程模式:"))); }),
                 w("label column", 72, [](QWidget* d) { return labelText(d, QStringLiteral("课程模式:"))->parentWidget()->width(); }),
                 h("note label inset", InputTextField::kPaddingY.value,
                   [](QWidget* d) { return labelText(d, QStringLiteral("备注:"))->parentWidget()->layout()->contentsMargins().top(); }),
                 w("gap after a label", 10, [](QWidget* d) { return gapAfter(labelText(d, QStringLiteral("课程模式:"))->parentWidget()); }),
                 w("gap between chips", 8, on<ApplyClassesDialog>([](auto* d) { return gapBefore(d->modeChip(1)); })),
                 w("gap around the dash", 6, on<ApplyClassesDialog>([](auto* d) { return gapAfter(d->dateField(true)); })),
                 w("gap between radios", 30, on<ApplyClassesDialog>([](auto* d) { return gapAfter(d->trialChoice(1)); })),
                 w("gap after the rows' label", 10, [](QWidget* d) { return gapAfter(labelText(d, QStringLiteral("报名科目:"))->parentWidget()); }),
                 h("row margin", 10, on<ApplyClassesDialog>([](auto* d) { return d->modeChip(0)->parentWidget()->layout()->contentsMargins().top(); })),
                 h("spaced row margin", 10, on<ApplyClassesDialog>([](auto* d) { return d->dateField(true)->parentWidget()->layout()->contentsMargins().bottom(); })),
                 h("spaced row gap", 5, on<ApplyClassesDialog>([](auto* d) { return d->dateField(true)->parentWidget()->layout()->spacing(); })),
                 w("error indent", 82, on<ApplyClassesDialog>([](auto* d) { return d->amountErrorLine()->contentsMargins().left(); })),
                 w("form padding", 20, on<ApplyClassesDialog>([](auto* d) { return d->modeChip(0)->parentWidget()->parentWidget()->layout()->contentsMargins().left(); })),
                 h("chip height", 30, [](QWidget* d) { return labelText(d, QStringLiteral("Brellin书房"))->height(); }),
                 w("chip padding", 10, [](QWidget* d) { return labelText(d, QStringLiteral("Brellin书房"))->contentsMargins().left(); }),
                 w("rows' label column", 72, [](QWidget* d) { return labelText(d, QStringLiteral("报名科目:"))->parentWidget()->width(); }),
                 h("rows' label inset", 10, [](QWidget* d) { return labelText(d, QStringLiteral("报名科目:"))->parentWidget()->layout()->contentsMargins().top(); }),
                 w("add indent", 82, on<ApplyClassesDialog>([](auto* d) { return holder(d->addRowButton())->contentsMargins().left(); })),
                 w("amount box", 130, on<ApplyClassesDialog>([](auto* d) { return d->amountInput()->width(); })),
                 w("hours box", 130, on<ApplyClassesDialog>([](auto* d) { return d->hoursInput()->width(); }))}});

    // The double-teacher join.
    out.append({"DtJoinClassDialog",
                [](MemberDialogSizesTest& t) -> QWidget* {
                    MemberDialogSizesTest::stack().showDTJoinClassesDialog(nullptr, nullptr, {}, {}, {});
                    // The class line probe needs at least one class in the list. With none,
                    // value(0) is null and the probe gives kNone, so the list has to be answered
                    // before the dialog is measured.
                    t.waitIdle("astClassList");
                    return t.waitShown<DtJoinClassDialog>();
                },
                {panelWidth(410),
                 h("gap above the create line", 30, on<DtJoinClassDialog>([](auto* d) { return gapBefore(d->createLink()->parentWidget()); })),
                 sp("the question", 14, on<DtJoinClassDialog>([](auto* d) { return fontOf(labelsIn(d->createLink()->parentWidget()).value(0)); })),
                 sp("the link", 14, on<DtJoinClassDialog>([](auto* d) { return fontOf(labelsIn(d->createLink()).value(0)); })),
                 w("class line padding", 20, on<DtJoinClassDialog>([](auto* d) { return d->classLines().value(0) ? d->classLines()[0]->layout()->contentsMargins().left() : kNone; }))}});

    // The scheduling panels, with one row added.
    const auto schedulingProbes = [](bool single) {
        // These hold for the single and the multiple dialog alike and are read through their
        // common panel class. Where a select or a lesson row may be absent, the probe checks for
        // it and gives kNone. The gap above the course line is itself the first item of its
        // layout, hence the offset of 0 from index 0.
        QList<Probe> probes{
            panelWidth(670),
            h("gap under the course block", 16, on<ScheduleClassesPanel>([](auto* d) { return gapAfter(d->courseName()->parentWidget()); })),
            w("course padding", 20, on<ScheduleClassesPanel>([](auto* d) { return d->courseName()->parentWidget()->layout()->contentsMargins().left(); })),
            h("gap above the course line", 16, on<ScheduleClassesPanel>([](auto* d) { return gapAt({d->courseName()->parentWidget()->layout(), 0}, 0); })),
            sp("课程名称：", 14, [](QWidget* d) { return fontOf(labelText(d, QStringLiteral("课程名称："))); }),
            sp("course name", 14, on<ScheduleClassesPanel>([](auto* d) { return fontOf(d->courseName()); })),
            h("gap above 上课时间：", 16, [](QWidget* d) { return gapBefore(labelText(d, QStringLiteral("上课时间："))); }),
            sp("上课时间：", 14, [](QWidget* d) { return fontOf(labelText(d, QStringLiteral("上课时间："))); }),
            w("上课时间： indent", 20, [](QWidget* d) { return labelText(d, QStringLiteral("上课时间："))->contentsMargins().left(); }),
            h("gap under 上课时间：", 12, [](QWidget* d) { return gapAfter(labelText(d, QStringLiteral("上课时间："))); }),
            w("lesson list padding", 20, on<ScheduleClassesPanel>([](auto* d) { return d->scrollArea()->widget()->layout()->contentsMargins().left(); })),
            h("gap between lesson lines", 12, on<ScheduleClassesPanel>([](auto* d) { return d->scrollArea()->widget()->layout()->spacing(); })),
            h("add box height", 36, on<ScheduleClassesPanel>([](auto* d) { return d->addButton()->height(); })),
            w("gap between + and 添加", 4, on<ScheduleClassesPanel>([](auto* d) { return holder(labelText(d->addButton(), QStringLiteral("添加")))->spacing(); })),
            w("+ icon", 14, on<ScheduleClassesPanel>([](auto* d) { return labelsIn(d->addButton()).value(0)->width(); })),
            sp("添加", 14, on<ScheduleClassesPanel>([](auto* d) { return fontOf(labelText(d->addButton(), QStringLiteral("添加"))); })),
            h("gap above the summary", 12, on<ScheduleClassesPanel>([](auto* d) { return holder(d->lessonCount())->parentWidget()->layout()->contentsMargins().top(); })),
            w("version select", 250, on<ScheduleClassesPanel>([](auto* d) { return d->versionSelect() ? d->versionSelect()->width() : kNone; })),
            h("gap above the version line", 16, on<ScheduleClassesPanel>([](auto* d) { return d->versionSelect() ? gapBefore(holder(d->versionSelect())) : kNone; })),
            w("a row's date field", 165, on<ScheduleClassesPanel>([](auto* d) { return d->lessonRows().value(0) ? d->lessonRows()[0]->dateField()->width() : kNone; })),
            w("a row's begin field", 100, on<ScheduleClassesPanel>([](auto* d) { return d->lessonRows().value(0) ? d->lessonRows()[0]->beginField()->width() : kNone; })),
        };
        // The two dialogs differ below the shared part: the single one has a deadline line with
        // gaps of its own around it, the multiple one has a bottom margin under the summary
        // instead.
        if (single) {
            probes.append(sp("deadline", 12, on<ScheduleClassesPanel>([](auto* d) { return fontOf(d->deadline()); })));
            probes.append(h("gap above the deadline", 6, on<ScheduleClassesPanel>([](auto* d) { return gapBefore(d->deadline()); })));
            probes.append(h("gap under the deadline", 12, on<ScheduleClassesPanel>([](auto* d) { return gapAfter(d->deadline()); })));
        } else {
            probes.append(h("room under the summary", 12, on<ScheduleClassesPanel>([](auto* d) { return holder(d->lessonCount())->parentWidget()->layout()->contentsMargins().bottom(); })));
        }
        return probes;
    };
    // Adds the lesson row that the date and begin field probes measure. It belongs to the opening,
    // because a reopened panel is a new one and needs its row again.
    const auto withRow = [](MemberDialogSizesTest& t, ScheduleClassesPanel* panel) -> QWidget* {
        // Passes a failed opening on as null, so that the test reports it and the tap below does
        // not run on a missing panel.
        if (!panel) return nullptr;
        t.tapOn(panel->addButton());
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void. If
        // the row does not come within five seconds, the run goes on and the row probes fail with
        // kNone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->lessonRows().size() == 1; }, 5000));
        t.settle();
        return panel;
    };
    // withRow is captured by copy here and in the next entry: the local lambda is gone once
    // table() returns, while these functions run later.
    out.append({"ScheduleClassesDialog",
                [withRow](MemberDialogSizesTest& t) -> QWidget* {
                    CommonMemberDetailShow::toScheduleClasses(t.area, schedule_test::enrolment(5002, 1), schedule_test::boardMember(), {}, {});
                    t.waitIdle("memberScheduleFilter");
                    return withRow(t, t.waitShown<ScheduleClassesDialog>());
                },
                schedulingProbes(true)});
    out.append({"MultipleScheduleClassesDialog",
                [withRow](MemberDialogSizesTest& t) -> QWidget* {
                    QList<ScheduleRowsController::Enrolment> list{schedule_test::enrolment(5014), schedule_test::enrolment(5015)};
                    // The callback does nothing because the test only measures the panel and never
                    // submits it.
                    MemberDialogSizesTest::stack().showMultipleScheduleClassesDialog(nullptr, list, t.area, QStringLiteral("张雨涵、刘浩然"),
                                                                                      [](bool, const QString&) {});
                    t.waitIdle("memberScheduleFilter");
                    return withRow(t, t.waitShown<MultipleScheduleClassesDialog>());
                },
                schedulingProbes(false)});

    // The word-plan panels.
    const auto wordProbes = [] {
        // Shared by the two word-plan panels, which are probed by object name here. findChild()
        // returns the first match, so the form probes measure the first form line only. Most of
        // them use the result without a check, so the names courseName, courseInfo and formLabel
        // must stay in step with the panels.
        return QList<Probe>{
            panelWidth(670),
            sp("a text", 14, [](QWidget* d) { return fontOf(d->findChild<QLabel*>(QStringLiteral("courseName"))); }),
            w("course block padding", 20, [](QWidget* d) { return d->findChild<QWidget*>(QStringLiteral("courseInfo"))->layout()->contentsMargins().left(); }),
            h("course block top", 18, [](QWidget* d) { return d->findChild<QWidget*>(QStringLiteral("courseInfo"))->layout()->contentsMargins().top(); }),
            h("course block bottom", 18, [](QWidget* d) { return d->findChild<QWidget*>(QStringLiteral("courseInfo"))->layout()->contentsMargins().bottom(); }),
            h("gap between course and order", 12, [](QWidget* d) { return d->findChild<QWidget*>(QStringLiteral("courseInfo"))->layout()->spacing(); }),
            w("form line padding", 20, [](QWidget* d) { return d->findChild<QLabel*>(QStringLiteral("formLabel"))->parentWidget()->layout()->contentsMargins().left(); }),
            h("form line spacing", 15, [](QWidget* d) { return d->findChild<QLabel*>(QStringLiteral("formLabel"))->parentWidget()->layout()->contentsMargins().top(); }),
            w("room at a form line's right", 16, [](QWidget* d) { return d->findChild<QLabel*>(QStringLiteral("formLabel"))->parentWidget()->layout()->contentsMargins().right(); }),
            w("form label column", 100, [](QWidget* d) { return d->findChild<QLabel*>(QStringLiteral("formLabel"))->width(); }),
            w("gap after a form label", 6, [](QWidget* d) { return gapAfter(d->findChild<QLabel*>(QStringLiteral("formLabel"))); }),
        };
    };
    // Each panel gets its own copy of the shared probes, so those appended here do not end up in
    // the edit panel's list.
    QList<Probe> schedule = wordProbes();
    schedule.append(w("stage select", 250, on<ScheduleClassesWordDialog>([](auto* d) { return d->stageSelect() ? d->stageSelect()->width() : kNone; })));
    schedule.append(w("start date field", 165, on<ScheduleClassesWordDialog>([](auto* d) { return d->startField() ? d->startField()->width() : kNone; })));
    schedule.append(h("a top label's height", 36, [](QWidget* d) {
        // Looks for the first label with a fixed height, that is with equal minimum and maximum. A
        // label free to grow keeps Qt's very large default maximum and is passed over. If no label
        // is fixed, the probe gives kNone.
        for (QLabel* label : d->findChildren<QLabel*>(QStringLiteral("formLabel")))
            if (label->maximumHeight() == label->minimumHeight()) return label->height();
        return kNone;
    }));
    out.append({"ScheduleClassesWordDialog",
                [](MemberDialogSizesTest& t) -> QWidget* {
                    CommonMemberDetailShow::toScheduleClassesWord(t.area, word_plan_fixture::order(), schedule_test::boardMember(), {}, {});
                    t.waitIdle("memberWordPlanFilter");
                    return t.waitShown<ScheduleClassesWordDialog>();
                },
                schedule});
    QList<Probe> edit = wordProbes();
    // The minimum is read and not the height, so a text that needs more room than 36 does not
    // disturb the probe.
    edit.append(h("stage line height", 36, on<EditScheduleClassesWordDialog>([](auto* d) { return d->stageText()->minimumHeight(); })));
    edit.append(h("chosen textbooks line height", 36, on<EditScheduleClassesWordDialog>([](auto* d) { return d->chosenTextbooksText()->minimumHeight(); })));
    edit.append(w("end date field", 165, [](QWidget* d) {
        const auto fields = d->findChildren<CalendarSelectPop*>();
        // The end date is taken to be the last calendar field in child order, so a field added
        // after it would be measured in its place. The empty case is handled first because last()
        // must not be called on an empty list.
        return fields.isEmpty() ? kNone : fields.last()->width();
    }));
    out.append({"EditScheduleClassesWordDialog",
                [](MemberDialogSizesTest& t) -> QWidget* {
                    CommonMemberDetailShow::toEditScheduleClassesWord(t.area, word_plan_fixture::package(), schedule_test::boardMember(), {}, {});
                    t.waitIdle("memberWordPlanGet");
                    return t.waitShown<EditScheduleClassesWordDialog>();
                },
                edit});

    // The special-training form.
    out.append({"AddTrainDialog",
                [](MemberDialogSizesTest& t) -> QWidget* {
                    // This dialog depends on a controller that has to be in the registry, with its
                    // member set and its filter request sent, before the dialog is shown. The
                    // order here keeps to that, and the wait comes last. The submit area's
                    // expected height adds the button and both its margins in design units and
                    // converts the sum once, which can differ by a pixel from converting the
                    // parts.
                    auto controller = registry().putShared<AppliedClassesWordController>();
                    controller->member = MemberDialogSizesTest::member();
                    controller->getTrainFilterData();
                    MemberDialogSizesTest::stack().showGenerateTrainDialog(nullptr, t.area, {}, {}, {});
                    t.waitIdle("memberEnrollTrainFilter");
                    return t.waitShown<AddTrainDialog>();
                },
                {panelWidth(410),
                 r("room under the panel", 15, [](QWidget* d) { return d->layout()->contentsMargins().bottom(); }),
                 w("form padding", 20, [](QWidget* d) { return d->findChild<QScrollArea*>()->widget()->layout()->contentsMargins().left(); }),
                 {"submit area", on<AddTrainDialog>([](auto* d) { return d->submitButton()->parentWidget()->height(); }),
                  [] { return (PageLooks::kFootButton.height + PageLooks::kFootButton.margin * 2).px(); }},
                 w("submit width", 130, on<AddTrainDialog>([](auto* d) { return d->submitButton()->boxRect().width(); })),
                 h("submit height", 40, on<AddTrainDialog>([](auto* d) { return d->submitButton()->boxRect().height(); }))}});
    return out;
}

// The size the design was drawn for, where a design length of 20 is 20 pixels.
const QSize kLarge(1920, 1080);
// About 0.71 of the large size in both directions. A length of 20 scaled in proportion comes to
// about 14, so one that was not set again stands out clearly.
const QSize kSmall(1366, 768);

// Takes each dialog through three checks: opened large, resized while open, opened small. A length
// fixed when the dialog was built passes the first and third and fails the second. A length
// written as a plain pixel number passes the first and fails both others. The pattern of failed
// steps thus tells what kind of line to look for.
TEST_F(MemberDialogSizesTest, EveryMemberDialogHasItsDesignSizesAtTwoWindowSizes) {
    const auto check = [](QWidget* dialog, const DialogSizes& d, const char* step) {
        // EXPECT lets the remaining probes run after a mismatch, so one run lists all wrong
        // lengths of a dialog with their names and the step.
        for (const Probe& probe : d.probes)
            EXPECT_EQ(probe.measure(dialog), probe.expected()) << d.name << ", " << probe.what << ": " << step;
    };
    for (const DialogSizes& d : table()) {
        // Adds the dialog's name to failures that do not print it themselves, such as the row
        // check in withRow or a dialog that did not open.
        SCOPED_TRACE(d.name);
        // Needed in each round, because the previous dialog left the window small. It comes before
        // the opening so that the dialog is built at the large size.
        atWindow(kLarge);
        QWidget* dialog = d.open(*this);
        // The probes use the pointer freely, so a null ends the whole test here and the dialogs
        // after this one are not measured. TearDown() still runs.
        ASSERT_TRUE(dialog);
        check(dialog, d, "opened at 1920 x 1080");
        // The dialog stays open and the same pointer is measured again; reopening it would hide a
        // length that is only set while the dialog is being built.
        atWindow(kSmall);
        // Runs the event loop for a moment, so that resize and layout events are handled before
        // anything is measured.
        QTest::qWait(20);
        settle();
        check(dialog, d, "1920 x 1080 changed to 1366 x 768");
        // The old dialog has to be gone before the same class is opened again, or the wait for a
        // shown dialog could find the old one, still with its large sizes.
        stack().dismissAllMemberDialog();
        settle();
        // The pointer is replaced, since the first dialog must not be used after its dismissal.
        dialog = d.open(*this);
        ASSERT_TRUE(dialog);
        check(dialog, d, "opened at 1366 x 768");
        // Leaves the stack empty, so the next entry in the table starts with no panel open.
        stack().dismissAllMemberDialog();
        settle();
    }
}

}  // namespace
