#pragma once
// The side panel in which staff refund one payment record of a member: the
// record's course, price, lesson count and validity, then the refund
// amount, channel, operator and a note. It only collects and checks the
// input and hands it to `onConfirm`; it neither calls the service nor
// closes itself on confirm. The operator choices come in `staffs`.

#include "data/model/members.h"
#include "data/model/pay_records_model.h"
#include "common/widget/member_side_panel.h"

#include <functional>

class ButtonSubmit;
class InputTextField;
class MembersSelectPop;
class QBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class TextEditingController;

class RefundDialog : public MemberSidePanel {
    Q_OBJECT
public:
    using Member = model::Ptr<model::members::Members>;
    using Record = model::Ptr<model::pay_records_model::PayRecordsModel>;
    // Record id, amount text as typed, channel name, operator id, note.
    using OnConfirm = std::function<void(qint64 id, const QString& money, const QString& channel, qint64 staffId,
                                         const QString& note)>;

    struct Args {
        std::function<void()> onBack;  // the stack's close action
        OnConfirm onConfirm;
        Member member;
        Record record;
        // The operator choices: the staff of the members list reply.
        model::List<model::members::Staffs> staffs;
    };
    explicit RefundDialog(Args args, QWidget* parent = nullptr);
    ~RefundDialog() override;

    int operatorIndex() const { return _operatorIndex; }
    int channelIndex() const { return _channelIndex; }
    bool showAmountError() const { return _showAmountError; }

    // The record's values as shown, by label ("退费课程：" ...).
    QString valueText(const QString& label) const;
    QWidget* trialTag() const { return _trialTag; }
    InputTextField* amountInput() const { return _amount; }
    QWidget* amountError() const { return _amountError; }
    MembersSelectPop* channelSelect() const { return _channel; }
    MembersSelectPop* operatorSelect() const { return _operator; }
    InputTextField* noteInput() const { return _note; }
    ButtonSubmit* confirmButton() const { return _confirm; }

private:
    QWidget* buildRecord();
    QWidget* buildAmount();
    QWidget* buildSelects();
    QWidget* buildNote();
    void applySizes();
    // A label in the panel's text style; a row label also has the label column's width.
    QLabel* text(const QString& value, QWidget* parent);
    QLabel* rowLabel(const QString& value, QWidget* parent);
    // A box whose rows leave the row margin free at the right.
    QVBoxLayout* rowsColumn(QWidget* box);
    QString operatorName(int index) const;
    void redrawAmountError();
    void confirm();

    Args _args;
    QList<model::Ptr<model::members::Staffs>> _staffs;
    int _operatorIndex = -1;
    int _channelIndex = 0;
    bool _showAmountError = false;
    QMap<QString, QLabel*> _values;
    QWidget* _trialTag = nullptr;
    InputTextField* _amount = nullptr;
    QWidget* _amountError = nullptr;
    QWidget* _amountGap = nullptr;
    MembersSelectPop* _channel = nullptr;
    MembersSelectPop* _operator = nullptr;
    InputTextField* _note = nullptr;
    ButtonSubmit* _confirm = nullptr;
    class QValidator* _amountFilter = nullptr;
    TextEditingController* _amountText = nullptr;
    // The parts applySizes() sets besides the fields above.
    struct {
        QList<QLabel*> texts, rowLabels;  // a row label is a text too
        QList<QBoxLayout*> boxes;         // each leaves the row margin free at the right
        QList<QSpacerItem*> rowTops, rowBottoms, labelGaps, selectGaps;
        QSpacerItem *beforeAmount = nullptr, *unitGap = nullptr;
        QLabel *unit = nullptr, *errorText = nullptr, *noteLabel = nullptr;
        QBoxLayout *error = nullptr, *note = nullptr;
    } _sized;
};
