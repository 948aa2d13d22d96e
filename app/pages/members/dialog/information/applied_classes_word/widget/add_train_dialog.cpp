/*
 * Builds the side-panel form for a new training (grade, difficulty level, question types, copies)
 * and submits it through the controller it shares with the tab. The controller holds the form's
 * state and the widgets are a view of it: a pick writes to the controller, its observables call
 * `scheduleRebuild`, and a later event-loop turn makes the whole form anew in `rebuildForm`. Chip
 * taps and the copies count skip that path and update the existing widgets through `refreshChips`
 * and `refreshCopies`. The widget pointers and lists hold only until the next rebuild.
 */
#include "pages/members/dialog/information/applied_classes_word/widget/add_train_dialog.h"

#include "common/widget/opening.h"
#include "common/screen_util.h"
#include "common/widget/asset_image.h"
#include "common/widget/button_submit.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_parts.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_style.h"
#include "pages/members/dialog/information/record_scroll.h"
#include "common/widget/members_select_pop.h"
#include "tools/string_ext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace WordTabStyle;

namespace {
const QString kGradeLabel = QStringLiteral("    年级：");
const QString kGradePlaceholder = QStringLiteral("请选择年级");
// `formLine` compares its label with this text to find the line whose grey addition becomes
// `_vocabulary`, so no other label may read the same.
const QString kVocabularyLabel = QStringLiteral("词汇力：");
const QString kTypesLabel = QStringLiteral("    题型：");
// The limit of two is written out here, while the code applies `kMostTypes`; the two have to
// change together.
const QString kTypesAddition = QStringLiteral("（最多两项）");
const QString kCopiesLabel = QStringLiteral("    份数：");
const QString kChoose = QStringLiteral("请选择");

// A rounded sheet laid over a chip that cannot be chosen at the moment. Mouse events pass through
// it to the chip, so it is `tapChip` that turns the tap down, not the veil.
class ChipVeil : public QWidget {
public:
    explicit ChipVeil(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kVeil));
        p.drawRoundedRect(rect(), kChipRadius.scaled(), kChipRadius.scaled());
    }
};

// A question-type chip: its ground and border follow its choice.
class Chip : public TapArea {
public:
    using TapArea::TapArea;
    void setChosen(bool chosen) {
        _chosen = chosen;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(_chosen ? kBlue : kChipBorder), 1));
        p.setBrush(_chosen ? QColor::fromRgba(kSelectedGround) : QColor(Qt::white));
        // The 1-pixel pen is centred on the path, so the path is drawn half a pixel inside. On a
        // chip 100 wide it runs from 0.5 to 99.5 and the stroke covers 0 to 100; on the bare
        // rectangle its outer half would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius.scaled(), kChipRadius.scaled());
    }

private:
    bool _chosen = false;
};

// Works on a copy of the palette and changes only the role a label draws its text with, so the
// other colours stay as they were.
void colour(QLabel* label, QRgb color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
    label->setPalette(palette);
}

// Joins name and description as "name（desc）", or gives the bare name when the description is
// empty, so that no empty brackets show. Since the label can hold more than the name, code that
// looks for a certain level compares the name instead.
QString levelLabel(const AppliedClassesWordController::Difficulty& level) {
    const QString name = level->name.value_or(QString());
    const QString desc = level->desc.value_or(QString());
    return desc.isEmpty() ? name : name + QStringLiteral("（") + desc + QStringLiteral("）");
}
}

// Lays out the bar, the scrolling form and the submit area, which stays in place below the scroll.
// It also works without a controller: the form then shows placeholders, has no levels or chips,
// and a tap on submit does nothing. The controller is moved out of the args, so later code reads
// `_controller`, not `_args.controller`.
AddTrainDialog::AddTrainDialog(Args args, QWidget* parent)
    : MemberSidePanel(PageLooks::kSidePanel.width.value, parent), _args(std::move(args)),
      _controller(std::move(_args.controller)) {
    setObjectName(QStringLiteral("AddTrainDialog"));
    // The tab set its own area on this same controller; from here on toasts go to the area given
    // to the dialog.
    if (_controller) _controller->setPageArea(_args.pageArea);
    auto* column = new QVBoxLayout(this);
    _column = column;
    column->setSpacing(0);
    column->addWidget(buildBar(kTitle, [this] {
        if (_args.onBack) _args.onBack();
    }));
    column->addWidget(word_tab_parts::line(this));
    _form = new QWidget;
    _formColumn = new QVBoxLayout(_form);
    _formColumn->setSpacing(0);
    column->addWidget(record_scroll::make(_form, this), 1);
    column->addWidget(word_tab_parts::line(this));
    _submitArea = new QWidget(this);
    auto* row = new QHBoxLayout(_submitArea);
    row->setContentsMargins(0, 0, 0, 0);
    _submit = new ButtonSubmit(submitArgs(), _submitArea);
    _submit->setObjectName(QStringLiteral("submitButton"));
    row->addWidget(_submit, 0, Qt::AlignCenter);
    column->addWidget(_submitArea);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        applySizes();
        // The form's lines take their sizes as they are made.
        scheduleRebuild();
    });

    if (_controller) {
        // These values decide which rows, texts or choices the form has, so a change in one of
        // them makes the form anew.
        const auto rebuild = [this] { scheduleRebuild(); };
        _controller->grades.subscribe(this, rebuild);
        _controller->difficulties.subscribe(this, rebuild);
        _controller->customLevels.subscribe(this, rebuild);
        _controller->juniorTypes.subscribe(this, rebuild);
        _controller->seniorTypes.subscribe(this, rebuild);
        _controller->questionTypeKind.subscribe(this, rebuild);
        _controller->gradeIndex.subscribe(this, rebuild);
        _controller->difficultyIndex.subscribe(this, rebuild);
        _controller->customIndex.subscribe(this, rebuild);
        _controller->vocabularyText.subscribe(this, rebuild);
        // Only the number and the two stepper icons depend on the count, so they are refreshed in
        // place without a rebuild.
        _controller->copies.subscribe(this, [this] { refreshCopies(); });
    }
    // Called directly: no drop-down of the form can be running yet, so there is nothing to wait
    // for.
    rebuildForm();
}

// Sets the sizes of the parts that outlive a rebuild, so all four members used here must exist
// before the first call. The rows of the form are not touched; they read their sizes when
// `rebuildForm` makes them.
void AddTrainDialog::applySizes() {
    _column->setContentsMargins(0, 0, 0, PageLooks::kSidePanel.radius.px());
    _formColumn->setContentsMargins(kDialogPaddingX.px(), 0, kDialogPaddingX.px(), 0);
    // Room for the button with its margin above and below: a height of 40 and a margin of 10 would
    // give 60, scaled as one sum.
    _submitArea->setFixedHeight((PageLooks::kFootButton.height + PageLooks::kFootButton.margin * 2).px());
    // The button's width and height are part of its args, already scaled, so a new screen size
    // needs a new set.
    _submit->setArgs(submitArgs());
}

// Makes the submit button's size, text and tap handler for the current scale. The tap handler uses
// the dialog, but the two result handlers carry their own copy of `onResult` and must not capture
// `this`, since an answer can come after the dialog is destroyed. Success is reported as true with
// an empty text, failure as false with the message.
ButtonSubmit::Args AddTrainDialog::submitArgs() {
    return {.width = PageLooks::kFootButton.width.scaled(),
            .height = PageLooks::kFootButton.height.scaled(),
            .onTap = [this] {
                if (!_controller) return;
                // Reported also once the dialog went: the opener's opening
                // says what a late answer may do.
                _controller->addTrainSubmit({
                    .onSuccess =
                        [onResult = _args.onResult] {
                            if (onResult) onResult(true, QString());
                        },
                    .onError =
                        [onResult = _args.onResult](const QString& text) {
                            if (onResult) onResult(false, text);
                        },
                    .context = _args.opening,
                });
            },
            .text = kSubmit};
}

void AddTrainDialog::scheduleRebuild() {
    // Later, so that a drop-down whose pick changed the form is not deleted
    // while it still runs.
    if (_rebuildPending) return;
    // Several changes in one turn of the event loop, such as a load filling more than one list,
    // end in a single rebuild.
    _rebuildPending = true;
    // With `this` as the timer's context the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so that a change arriving during it can schedule another.
        _rebuildPending = false;
        rebuildForm();
    });
}

// Deletes all lines of the form and makes them again from the controller's state. Nothing the user
// chose is lost, as the choices live in the controller and its model objects, not in the widgets.
void AddTrainDialog::rebuildForm() {
    // `takeAt` hands over the layout item but leaves its widget alive, so both are deleted. For
    // the stretch at the end `widget()` is null, and deleting null does nothing.
    while (QLayoutItem* item = _formColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These pointed into the lines just deleted. They are emptied before the build methods fill
    // them again, because the lists are appended to and `refreshCopies` tests its pointer for
    // null.
    _grade = _custom = nullptr;
    _vocabulary = nullptr;
    _levels.clear();
    _chips.clear();
    _veils.clear();
    _checks.clear();
    _chipNames.clear();
    _minus = _plus = nullptr;
    _copies = nullptr;
    _formColumn->addWidget(formLine(kGradeLabel, QString(), buildGrade()));
    const QString vocabulary = _controller ? _controller->vocabularyText() : QString();
    _formColumn->addWidget(formLine(kVocabularyLabel, QStringLiteral("（学员当前词汇力") + vocabulary + QStringLiteral("）"), nullptr));
    _formColumn->addWidget(buildLevels());
    _formColumn->addWidget(formLine(kTypesLabel, kTypesAddition, nullptr));
    _formColumn->addWidget(buildTypes());
    _formColumn->addWidget(formLine(kCopiesLabel, QString(), buildCopies()));
    _formColumn->addStretch(1);
    // The chips and stepper buttons are made without icons and the count without text; these two
    // calls fill them in, so they come after the builds.
    refreshChips();
    refreshCopies();
}

// Makes one row of label, optional grey addition and optional control, packed to the left by the
// stretch at the end. The control becomes a child of the row and is deleted with it at the next
// rebuild. A null `control` is for rows that only show text or head a block below.
QWidget* AddTrainDialog::formLine(const QString& label, const QString& addition, QWidget* control) {
    auto* line = new QWidget(_form);
    line->setFixedHeight(kFormLineHeight.px());
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(word_tab_parts::text(label, kText, kTextSize, line));
    if (!addition.isEmpty()) {
        QLabel* grey = word_tab_parts::text(addition, kGrey, kTextSize, line);
        if (label == kVocabularyLabel) {
            grey->setObjectName(QStringLiteral("vocabulary"));
            _vocabulary = grey;
        }
        row->addWidget(grey);
    }
    if (control) {
        control->setParent(line);
        row->addWidget(control);
    }
    row->addStretch(1);
    return line;
}

// Makes the grade drop-down from the controller's list and chosen index; without a controller it
// is empty and shows the placeholder.
QWidget* AddTrainDialog::buildGrade() {
    AppliedClassesWordController* c = _controller.get();
    const int count = c ? int(c->grades.size()) : 0;
    const int chosen = c ? c->gradeIndex() : -1;
    QString shown = kGradePlaceholder;
    // The index can be -1 for no choice, or lie past the end of a list that has become shorter.
    // With 12 grades 0 to 11 are looked up, while -1 and 12 show the placeholder, as does a grade
    // without a name.
    if (c && chosen >= 0 && chosen < count && !c->grades.at(chosen)->name.value_or(QString()).isEmpty())
        shown = *c->grades.at(chosen)->name;
    // The callbacks watch the controller without keeping it alive, and test it each time they run.
    QPointer<AppliedClassesWordController> guard = c;
    _grade = new MembersSelectPop({.itemText = [guard](int i) {
                                       return guard ? StringExt::textOrDash(guard->grades.at(i)->name) : QString();
                                   },
                                   .text = shown,
                                   .itemCount = count,
                                   .onSelect =
                                       [guard](int i) {
                                           if (!guard) return QString();
                                           // `judgeGradeType` is not told the grade, so the new
                                           // index is stored before the call.
                                           guard->gradeIndex = i;
                                           guard->judgeGradeType();
                                           return guard->grades.at(i)->name.value_or(kGradePlaceholder);
                                       },
                                   .selectIndex = chosen,
                                   .maxWidth = kGradeDropWidth.scaled()});
    _grade->setObjectName(QStringLiteral("gradeSelect"));
    return _grade;
}

// Makes one radio row per difficulty. Which row looks chosen comes from each level's own
// `isSelect`, not from `difficultyIndex`, so the two have to be set together, as the tap handler
// below does.
QWidget* AddTrainDialog::buildLevels() {
    auto* box = new QWidget(_form);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(kFormIndent.px(), 0, 0, 0);
    column->setSpacing(0);
    AppliedClassesWordController* c = _controller.get();
    if (!c) return box;
    const auto chosen = c->chosenLevel();
    for (int i = 0; i < c->difficulties.size(); ++i) {
        const auto level = c->difficulties.at(i);
        const bool selected = level->isSelect.value_or(false);
        auto* row = new TapArea(box);
        row->setObjectName(QStringLiteral("levelRow"));
        row->setCursor(Qt::PointingHandCursor);
        row->setFixedHeight(kLevelRowHeight.px());
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing((kLinkIconGap * 2).px());
        auto* radio = new AssetImage(selected ? QStringLiteral("assets/images/icon_radio_select.png")
                                              : QStringLiteral("assets/images/icon_radio_unselect.png"),
                                     kRadioIcon.value, 0, row);
        radio->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(radio);
        QLabel* label = word_tab_parts::text(levelLabel(level), selected ? kBlue : kText, kTextSize, row);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(label);
        // The custom value belongs to the level named "自定义", whatever its
        // label says besides; it shows while that level is the chosen one.
        if (level->name == AppliedClassesWordController::kCustomLevel && chosen == level) {
            QPointer<AppliedClassesWordController> guard = c;
            // Can be -1 or past the end of the list; the box then shows the "请选择" prompt instead
            // of a value.
            const int custom = c->customIndex();
            _custom = new MembersSelectPop(
                {.itemText = [guard](int k) { return guard ? StringExt::textOrDash(guard->customLevels.at(k)->name) : QString(); },
                 .text = custom >= 0 && custom < c->customLevels.size() ? c->customLevels.at(custom)->name.value_or(kChoose)
                                                                        : kChoose,
                 .itemCount = int(c->customLevels.size()),
                 .onSelect =
                     [guard](int k) {
                         if (!guard) return QString();
                         guard->customIndex = k;
                         return guard->customLevels.at(k)->name.value_or(QString());
                     },
                 .selectIndex = custom,
                 .maxWidth = kCustomDropWidth.scaled()},
                row);
            _custom->setObjectName(QStringLiteral("customSelect"));
            line->addWidget(_custom);
        }
        line->addStretch(1);
        QPointer<AppliedClassesWordController> guard = c;
        row->onTap = [guard, i] {
            if (!guard) return;
            // Leaves exactly one level chosen: with three levels and a tap on row 1 the flags
            // become false, true, false.
            for (int k = 0; k < guard->difficulties.size(); ++k) guard->difficulties.at(k)->isSelect = k == i;
            guard->difficultyIndex = i;
            // The flags change inside the objects the list points to, which the list cannot notice
            // by itself, so it is told to notify. The rebuild that follows redraws the radios and
            // adds or drops the custom box.
            guard->difficulties.refresh();
        };
        _levels.append(row);
        column->addWidget(row);
    }
    return box;
}

// Lays out one chip per question type of the list in use. `_chips`, `_checks`, `_chipNames` and
// `_veils` are appended to together, so one index means the same chip in all four and the same
// type in the list.
QWidget* AddTrainDialog::buildTypes() {
    auto* box = new QWidget(_form);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(kFormIndent.px(), 0, 0, kChipRowGap.px());
    grid->setHorizontalSpacing(kChipGap.px());
    grid->setVerticalSpacing(kChipRowGap.px());
    AppliedClassesWordController* c = _controller.get();
    if (!c) return box;
    const int room = (PageLooks::kSidePanel.width - kDialogPaddingX * 2 - kFormIndent).px();
    // A row of n chips has n - 1 gaps, so one gap is added to the room before dividing by chip
    // plus gap. With a room of 300, chips of 90 and gaps of 10 that is 310 / 100 = 3, and three
    // chips take 290. The `max` keeps a narrow panel from giving 0, by which the grid position
    // below would divide.
    const int perRow = std::max(1, (room + kChipGap.px()) / (kChip.width.px() + kChipGap.px()));
    const auto& types = c->typesInUse();
    for (int i = 0; i < types.size(); ++i) {
        auto* chip = new Chip(box);
        chip->setObjectName(QStringLiteral("typeChip"));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedSize(kChip.width.px(), kChip.height.px());
        auto* line = new QHBoxLayout(chip);
        line->setContentsMargins(kChipGap.px(), 0, kChipGap.px(), 0);
        line->setSpacing((kLinkIconGap * 2).px());
        auto* check = new AssetImage(QString(), kCheckIcon.value, 0, chip);
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(check);
        QLabel* name = word_tab_parts::text(types.at(i)->name.value_or(QString()), kText, kTextSize, chip);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(name, 1);
        auto* veil = new ChipVeil(chip);
        // The veil is not in the chip's layout and is sized by hand, which works because the chip
        // already got its fixed size above.
        veil->setGeometry(chip->rect());
        chip->onTap = [this, i] { tapChip(i); };
        // Fills the grid row by row: with three chips a row, chip 4 goes to row 1, column 1, both
        // counted from 0.
        grid->addWidget(chip, i / perRow, i % perRow, Qt::AlignLeft);
        _chips.append(chip);
        _checks.append(check);
        _chipNames.append(name);
        _veils.append(veil);
    }
    // The column after the last chip takes the spare width, so the chips stay together on the
    // left.
    grid->setColumnStretch(perRow, 1);
    return box;
}

// Turns a chip's choice on or off within the limit of `kMostTypes`. The count is taken from the
// model at each tap, so no separate counter has to be kept in step.
void AddTrainDialog::tapChip(int i) {
    if (!_controller) return;
    const auto& types = _controller->typesInUse();
    // The list in use can switch between junior and senior before the pending rebuild runs, so a
    // chip of the old list may have no type in the new one.
    if (i >= types.size()) return;
    int selected = 0;
    for (const auto& type : types) selected += type->isSelect.value_or(false) ? 1 : 0;
    const bool on = types.at(i)->isSelect.value_or(false);
    // With two chosen only a chosen one can be tapped, and it goes.
    if (selected >= kMostTypes && !on) return;
    // Changes only the type object, which notifies nobody; the chips are therefore refreshed by
    // hand.
    types.at(i)->isSelect = !on;
    refreshChips();
}

// Brings each chip's ground, check icon, text colour and veil in line with the model. The number
// chosen is counted first, because a chip's veil depends on the other chips too.
void AddTrainDialog::refreshChips() {
    if (!_controller) return;
    const auto& types = _controller->typesInUse();
    int selected = 0;
    for (const auto& type : types) selected += type->isSelect.value_or(false) ? 1 : 0;
    // Bounded by both sizes, since the chips on screen may still belong to the other list until
    // the rebuild runs.
    for (int i = 0; i < _chips.size() && i < types.size(); ++i) {
        const bool on = types.at(i)->isSelect.value_or(false);
        // The cast holds because `buildTypes` puts nothing but `Chip` objects into `_chips`.
        static_cast<Chip*>(_chips[i])->setChosen(on);
        _checks[i]->setAsset(on ? QStringLiteral("assets/images/checked.png") : QStringLiteral("assets/images/unchecked.png"));
        colour(_chipNames[i], on ? kBlue : kText);
        // With two of five types chosen the other three are veiled; once one of the two is
        // dropped, no chip is.
        _veils[i]->setVisible(!on && selected >= kMostTypes);
        // The icon and the name are siblings of the veil inside the chip, so it has to be on top
        // to cover them.
        _veils[i]->raise();
        _chips[i]->update();
    }
}

// Asks whether the veil would show if its chip did, so the answer is also right while the dialog
// is hidden. An index past the last chip gives false.
bool AddTrainDialog::chipVeiled(int i) const { return i < _veils.size() && _veils[i]->isVisibleTo(_chips[i]); }

// Makes the minus button, the count and the plus button. The buttons only write `copies`; the
// subscription made in the constructor then updates the number and icons.
QWidget* AddTrainDialog::buildCopies() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kChipGap.px());
    QPointer<AppliedClassesWordController> guard = _controller.get();
    _minus = new AssetImage(QString(), kStepperIcon.value, 0, box);
    _minus->setObjectName(QStringLiteral("minus"));
    _minus->setCursor(Qt::PointingHandCursor);
    _minus->setOnTap([guard] {
        // Stops at one copy: from 2 a tap gives 1, and from 1 it does nothing.
        if (guard && guard->copies() > 1) guard->copies = guard->copies() - 1;
    });
    row->addWidget(_minus);
    _copies = word_tab_parts::text(QString(), kText, kTextSize, box);
    _copies->setObjectName(QStringLiteral("copies"));
    _copies->setAlignment(Qt::AlignCenter);
    _copies->setFixedSize(kCopiesBox.width.px(), kCopiesBox.height.px());
    // The style is tied to the object name set above, so the name and the selector have to change
    // together.
    _copies->setStyleSheet(QStringLiteral("QLabel#copies { border: 1px solid %1; border-radius: %2px; }")
                               .arg(QColor::fromRgba(kChipBorder).name(QColor::HexArgb))
                               .arg(kChipRadius.px()));
    row->addWidget(_copies);
    _plus = new AssetImage(QString(), kStepperIcon.value, 0, box);
    _plus->setObjectName(QStringLiteral("plus"));
    _plus->setCursor(Qt::PointingHandCursor);
    _plus->setOnTap([guard] {
        // The same as being below `kMostCopies`: with a limit of 5, a tap at 4 gives 5 and a tap
        // at 5 does nothing.
        if (guard && guard->copies() <= kMostCopies - 1) guard->copies = guard->copies() + 1;
    });
    row->addWidget(_plus);
    return box;
}

void AddTrainDialog::refreshCopies() {
    // Null until the first build. The two buttons are made in the same method, so this one test
    // covers them as well.
    if (!_copies) return;
    const int n = _controller ? _controller->copies() : 1;
    _copies->setText(QString::number(n) + QStringLiteral("份"));
    // The greyed icons follow the same limits as the tap handlers but do not block a tap; the
    // handlers do that.
    _minus->setAsset(n <= 1 ? QStringLiteral("assets/images/icon_minus_disable.png") : QStringLiteral("assets/images/icon_minus.png"));
    _plus->setAsset(n >= kMostCopies ? QStringLiteral("assets/images/icon_plus_disable.png")
                                     : QStringLiteral("assets/images/icon_plus.png"));
}

// Both buttons are replaced at every rebuild, so a caller should ask again rather than keep the
// pointer.
QWidget* AddTrainDialog::minusButton() const { return _minus; }
QWidget* AddTrainDialog::plusButton() const { return _plus; }
