#pragma once
// The side panel with which staff add a lead or change a member's data:
// name, gender, birthday, school, grade, intention, phone, supervisor,
// source and a note. "保存" checks the entries, hands the values to
// `onConfirm` and closes through `onBack`; the caller sends the request.
// The choice lists come in `lists`: the members list reply as it is when the
// panel opens.

#include "pages/members/dialog/add_member_dialog_state.h"
#include "common/widget/member_side_panel.h"
#include "common/widget/members_select_pop.h"

#include <QList>
#include <functional>
#include <memory>

class ButtonSubmit;
class FormErrorLine;
class InputTextField;
class QBoxLayout;
class QLabel;
class QSpacerItem;
class QValidator;
class RadioSelect;
class TextEditingController;

class AddMemberDialog : public MemberSidePanel {
    Q_OBJECT
public:
    static inline const QString kAddTitle = QStringLiteral("添加线索");
    static inline const QString kEditTitle = QStringLiteral("修改信息");
    static inline const QString kNameError = QStringLiteral("姓名不可以为空");
    static inline const QString kMobileError = QStringLiteral("请输入正确的电话号码");

    struct Args {
        std::function<void()> onBack;
        AddMemberConfirm onConfirm;
        model::Ptr<model::members::Members> member;   // none: a lead is added
        std::optional<model::members::MembersData> lists;
    };

    explicit AddMemberDialog(Args args, QWidget* parent = nullptr);
    ~AddMemberDialog() override;

    const AddMemberDialogState& state() const { return _state; }
    QString title() const;
    InputTextField* nameInput() const { return _name; }
    InputTextField* phoneInput() const { return _phone; }
    InputTextField* schoolInput() const { return _school; }
    InputTextField* noteInput() const { return _note; }
    MembersSelectPop* yearSelect() const { return _year; }
    MembersSelectPop* monthSelect() const { return _month; }
    MembersSelectPop* daySelect() const { return _day; }
    MembersSelectPop* gradeSelect() const { return _grade; }
    MembersSelectPop* staffSelect() const { return _staff; }
    MembersSelectPop* sourceSelect() const { return _source; }
    const QList<RadioSelect*>& genderRadios() const { return _genders; }
    const QList<RadioSelect*>& intendRadios() const { return _intends; }
    FormErrorLine* nameErrorLine() const { return _nameError; }
    FormErrorLine* mobileErrorLine() const { return _mobileError; }
    ButtonSubmit* saveButton() const { return _save; }

private:
    enum class Choice { year, month, day, grade, staff, source };

    MembersSelectPop::Args selectArgs(Choice choice);
    QWidget* obtainItem(const QString& label, QWidget* control, bool required, bool alignTop = false);
    QWidget* withErrorLine(QWidget* row, FormErrorLine* line);
    QWidget* birthdayList();
    QWidget* genderSelectList();
    QWidget* intendsSelectList();
    QWidget* radioRow(const QStringList& labels, QList<RadioSelect*>& radios, int AddMemberDialogState::*index);
    InputTextField* textInput(const QString& text, const QString& hint, int maxLength, int maxLines);
    void applySizes();
    void redraw();
    void refreshDayList();
    void save();

    Args _args;
    AddMemberDialogState _state;
    std::unique_ptr<QValidator> _digitsOnly;
    InputTextField* _name = nullptr;
    InputTextField* _phone = nullptr;
    InputTextField* _school = nullptr;
    InputTextField* _note = nullptr;
    MembersSelectPop* _year = nullptr;
    MembersSelectPop* _month = nullptr;
    MembersSelectPop* _day = nullptr;
    MembersSelectPop* _grade = nullptr;
    MembersSelectPop* _staff = nullptr;
    MembersSelectPop* _source = nullptr;
    QList<RadioSelect*> _genders;
    QList<RadioSelect*> _intends;
    FormErrorLine* _nameError = nullptr;
    FormErrorLine* _mobileError = nullptr;
    ButtonSubmit* _save = nullptr;
    // The parts applySizes() sets besides the fields above.
    struct {
        QSpacerItem* formTop = nullptr;
        QList<QSpacerItem*> rowGaps;
        QList<QBoxLayout*> rows;  // each with its caption
        QList<QLabel*> captions;
        QList<QBoxLayout*> errorColumns, radioRows;
        QBoxLayout* birthday = nullptr;
    } _sized;
};
