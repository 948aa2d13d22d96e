#pragma once
// The content of the staff page's side panel, for adding and for editing:
// name, phone, role and "保存". It checks nothing: "保存" hands the three
// values, exactly as typed or chosen, to `onSave`; the back arrow runs
// `onBack`, which closes the panel.

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class RoleChoiceBox;
class Tappable;

class EmployeeForm : public QWidget {
    Q_OBJECT
public:
    using Values = QMap<QString, QString>;
    static inline const QString kAddTitle = QStringLiteral("新增员工");
    static inline const QString kEditTitle = QStringLiteral("编辑");

    struct Args {
        QString title;
        Values initialData;
        std::function<void(Values)> onSave;
        std::function<void()> onBack;
    };

    explicit EmployeeForm(Args args, QWidget* parent = nullptr);

    QString title() const { return _title; }
    QLineEdit* nameInput() const { return _nameController; }
    QLineEdit* phoneInput() const { return _phoneController; }
    RoleChoiceBox* roleBox() const { return _roleBox; }
    QPushButton* saveButton() const { return _save; }
    Tappable* backArrow() const { return _back; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildTitleRow();
    // A label and its field (an input, the role box), inset from the sides.
    QWidget* buildInputRow(const QString& label, QWidget* field);
    QWidget* buildNoteRow();
    QWidget* buildSaveRow();
    void save();
    // The form's sizes at the current screen units.
    void applySizes();

    QString _title;
    std::function<void(Values)> _onSave;
    std::function<void()> _onBack;
    QLineEdit* _nameController;
    QLineEdit* _phoneController;
    RoleChoiceBox* _roleBox;
    QPushButton* _save = nullptr;
    Tappable* _back = nullptr;
    // The rows inset from the panel's sides, their labels, and the gaps
    // between the rows.
    QList<QBoxLayout*> _rows;
    QList<QLabel*> _captions;
    QList<QSpacerItem*> _rowGaps;
    QBoxLayout* _noteRow = nullptr;
    QLabel* _noteIcon = nullptr;
    QLabel* _note = nullptr;
    QBoxLayout* _saveRow = nullptr;
};
