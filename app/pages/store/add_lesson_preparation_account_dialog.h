#pragma once
// The side panel for adding a lesson-preparation account (phone and
// password) or setting a new password for one. It collects the two inputs
// and hands them to `onSave`; it checks nothing and never closes itself.
// The password input starts empty: an account's stored password never
// reaches this dialog.

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class Tappable;

class AddLessonPreparationAccountDialog : public QWidget {
    Q_OBJECT
public:
    AddLessonPreparationAccountDialog(QString phone, bool isEdit, std::function<void()> onClose,
                                      std::function<void(const QString&, const QString&)> onSave,
                                      QWidget* parent = nullptr);

    QLineEdit* phoneInput() const { return _phoneInput; }
    QLineEdit* passwordInput() const { return _passwordInput; }
    QLabel* note() const { return _note; }
    QPushButton* saveButton() const { return _save; }
    Tappable* backArrow() const { return _back; }
    // The phone shown as text in edit mode, or none.
    QLabel* phoneText() const { return _phoneText; }
    bool phoneHasFocusBorder() const { return _phoneFocus; }
    bool passwordHasFocusBorder() const { return _passwordFocus; }

    // The page area's full height, as every side panel.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildTitleRow();
    QWidget* buildPhoneRow();
    QWidget* buildPasswordRow();
    QWidget* buildSaveStrip();
    void onPhoneFocusChange(bool focused);
    void onPasswordFocusChange(bool focused);
    void save();
    // The dialog's sizes at the current screen units.
    void applySizes();

    QString _phone;
    bool _isEdit;
    std::function<void()> _onClose;
    std::function<void(const QString&, const QString&)> _onSave;
    QLineEdit* _phoneInput;
    QLineEdit* _passwordInput;
    QList<QLabel*> _labels;
    QList<QBoxLayout*> _inputRows;
    QSpacerItem* _afterLine = nullptr;
    QSpacerItem* _rowGap = nullptr;
    QSpacerItem* _noteGap = nullptr;
    QBoxLayout* _noteRow = nullptr;
    QBoxLayout* _saveStrip = nullptr;
    QLabel* _phoneText = nullptr;
    QLabel* _note = nullptr;
    QPushButton* _save = nullptr;
    Tappable* _back = nullptr;
    bool _phoneFocus = false;
    bool _passwordFocus = false;
};
