#pragma once
// The side panel in which staff record that a member bought a course: the
// course mode, trial or regular, the subject rows, the amount and hours,
// the validity period, channel, staff and a note. Confirming checks the
// form and sends one enrolment through the members controller; on success
// it reports the member panel's tab that shows the new enrolment and leaves
// closing to its opener. The enrolment is sent for its opening: while that
// shows, the form tells a success or a failure with its own toast; an
// outcome that arrives after it closed is reported without it, and the
// opener tells it as a late one.

#include "data/model/members.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_state.h"
#include "common/app_colors.h"
#include "common/design_units.h"
#include "common/widget/member_side_panel.h"

#include <QPointer>

class Opening;
#include <functional>

class ButtonSubmit;
class FormErrorLine;
class InputTextField;
class MembersController;
class MembersSelectPop;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QSpacerItem;
class QVBoxLayout;
class RadioSelect;
class Tappable;
class TextEditingController;
class ValidityDateField;

class ApplyClassesDialog : public MemberSidePanel {
    Q_OBJECT
public:
    using OnSuccess = std::function<void(int tabIndex)>;
    struct Args {
        std::function<void()> onBack;  // the stack's close action
        model::Ptr<model::members::Members> member;
        OnSuccess onSuccess;
        std::function<void(const QString& message)> onError;
        // The form's opening: the enrolment's context; none: one of its own
        // while it exists.
        Opening* opening = nullptr;
        // Sends the enrolment and gives the staff choices (its list reply).
        MembersController* members = nullptr;
    };
    explicit ApplyClassesDialog(Args args, QWidget* parent = nullptr);
    ~ApplyClassesDialog() override;

    const ApplyClassesState& state() const { return _state; }
    Tappable* modeChip(int mode) const { return _chips.value(mode); }
    RadioSelect* trialChoice(int value) const { return value == 1 ? _trialYes : _trialNo; }
    // The drop-downs of subject row `row`: 0 subject, 1 grade, 2 class type.
    MembersSelectPop* rowSelect(int row, int column) const;
    Tappable* deleteLink(int row) const { return _deleteLinks.value(row); }
    Tappable* addRowButton() const { return _addRow; }
    QWidget* rowsBlock() const { return _rowsBlock; }
    InputTextField* amountInput() const { return _amount; }
    InputTextField* hoursInput() const { return _hours; }
    QWidget* hoursRow() const { return _hoursRow; }
    QLabel* pricePerHourLabel() const { return _pricePerHour; }
    FormErrorLine* amountErrorLine() const { return _amountError; }
    ValidityDateField* dateField(bool start) const { return start ? _start : _end; }
    FormErrorLine* dateErrorLine() const { return _dateError; }
    MembersSelectPop* channelSelect() const { return _channel; }
    MembersSelectPop* staffSelect() const { return _staff; }
    InputTextField* noteInput() const { return _note; }
    ButtonSubmit* confirmButton() const { return _confirm; }

private:
    QWidget* buildForm();
    QWidget* buildModes(QWidget* parent);
    QWidget* buildTrial(QWidget* parent);
    QWidget* buildRows(QWidget* parent);
    QWidget* buildAmount(QWidget* parent);
    QWidget* buildHours(QWidget* parent);
    QWidget* buildDates(QWidget* parent);
    QWidget* buildSelects(QWidget* parent);
    QWidget* buildNote(QWidget* parent);
    // A label in the form's text look; its size follows the screen units.
    QLabel* text(const QString& value, QWidget* parent, QRgb color = AppColors::kMainText);
    // A form line: the label right-aligned in its column, a gap, the control.
    QHBoxLayout* formRow(const QString& label, QWidget* parent, bool required = false, bool alignTop = false);
    // A box with the form's gap above and below; `spaced` puts half of it
    // between its own lines too.
    QVBoxLayout* rowColumn(QWidget* box, bool spaced = false);
    QWidget* rowBox(QLayout* content, QWidget* parent);
    void applySizes();
    void loadEnrollFilterData();
    void redraw();
    void redrawRows();
    void laterRedrawRows();
    void redrawAmount();
    void redrawDates();
    void onConfirm();

    Args _args;
    ApplyClassesState _state;
    QPointer<MembersController> _members;
    QList<Tappable*> _chips;
    QList<QLabel*> _chipLabels;
    RadioSelect* _trialYes = nullptr;
    RadioSelect* _trialNo = nullptr;
    QWidget* _rowsBlock = nullptr;
    QVBoxLayout* _rowsLayout = nullptr;
    QList<QList<MembersSelectPop*>> _rowSelects;
    QList<Tappable*> _deleteLinks;
    Tappable* _addRow = nullptr;
    TextEditingController* _amountText = nullptr;
    TextEditingController* _hoursText = nullptr;
    InputTextField* _amount = nullptr;
    InputTextField* _hours = nullptr;
    QWidget* _hoursRow = nullptr;
    QLabel* _pricePerHour = nullptr;
    FormErrorLine* _amountError = nullptr;
    ValidityDateField* _start = nullptr;
    ValidityDateField* _end = nullptr;
    FormErrorLine* _dateError = nullptr;
    MembersSelectPop* _channel = nullptr;
    MembersSelectPop* _staff = nullptr;
    InputTextField* _note = nullptr;
    ButtonSubmit* _confirm = nullptr;
    class QValidator* _amountFilter = nullptr;
    class QValidator* _hoursFilter = nullptr;
    // The parts applySizes() sets besides the fields above.
    struct Text { QLabel* label; QRgb color; design::Sp size; };
    struct {
        QList<Text> texts;
        QList<QBoxLayout*> labelRows;  // each the layout of a form line's label column
        QList<QSpacerItem*> labelGaps, chipGaps, dashGaps;
        QList<QVBoxLayout*> columns, spacedColumns;
        QBoxLayout *form = nullptr, *noteLabel = nullptr, *rowsLabel = nullptr, *add = nullptr;
        QSpacerItem *rowsGap = nullptr, *radioGap = nullptr;
    } _sized;
};
