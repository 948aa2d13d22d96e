#pragma once
// The training dialog: grade, vocabulary level (a custom value for the
// level named "自定义"), at most two question types of the grade's list and
// the number of copies, then "生成". Its values live in the word tab's
// controller, of which its opener hands it a share, so it keeps working
// after the tab closed; it has no form state of its own.

#include "common/widget/button_submit.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_controller.h"
#include "common/widget/member_side_panel.h"

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QVBoxLayout;
class AssetImage;
class MembersSelectPop;
class TapArea;

class Opening;

class AddTrainDialog : public MemberSidePanel {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("生成练习");
    static inline const QString kSubmit = QStringLiteral("生成");
    static constexpr int kMostTypes = 2;
    static constexpr int kMostCopies = 9;

    struct Args {
        std::function<void()> onBack;                           // the stack's back callback
        std::function<void(bool ok, const QString&)> onResult;  // true with "" after a submit went through
        QWidget* pageArea = nullptr;                            // where its toasts show
        std::shared_ptr<AppliedClassesWordController> controller;  // the word tab's; none draws an empty form
        // The dialog's opening: its save is sent for it, and goes with it.
        Opening* opening = nullptr;
    };
    explicit AddTrainDialog(Args args, QWidget* parent = nullptr);

    AppliedClassesWordController* controller() const { return _controller.get(); }
    MembersSelectPop* gradeSelect() const { return _grade; }
    MembersSelectPop* customSelect() const { return _custom; }
    QLabel* vocabularyLabel() const { return _vocabulary; }
    QList<TapArea*> levelRows() const { return _levels; }
    QList<TapArea*> typeChips() const { return _chips; }
    // Whether the chip at `i` is covered by the veil.
    bool chipVeiled(int i) const;
    QWidget* minusButton() const;
    QWidget* plusButton() const;
    QLabel* copiesLabel() const { return _copies; }
    ButtonSubmit* submitButton() const { return _submit; }

private:
    void applySizes();
    ButtonSubmit::Args submitArgs();
    void scheduleRebuild();
    void rebuildForm();
    QWidget* formLine(const QString& label, const QString& addition, QWidget* control);
    QWidget* buildGrade();
    QWidget* buildLevels();
    QWidget* buildTypes();
    QWidget* buildCopies();
    void tapChip(int i);
    void refreshChips();
    void refreshCopies();

    Args _args;
    std::shared_ptr<AppliedClassesWordController> _controller;
    bool _rebuildPending = false;
    QVBoxLayout* _column = nullptr;
    QWidget* _submitArea = nullptr;
    QWidget* _form = nullptr;
    QVBoxLayout* _formColumn = nullptr;
    MembersSelectPop* _grade = nullptr;
    MembersSelectPop* _custom = nullptr;
    QLabel* _vocabulary = nullptr;
    QList<TapArea*> _levels;
    QList<TapArea*> _chips;
    QList<QWidget*> _veils;
    QList<AssetImage*> _checks;
    QList<QLabel*> _chipNames;
    AssetImage* _minus = nullptr;
    AssetImage* _plus = nullptr;
    QLabel* _copies = nullptr;
    ButtonSubmit* _submit = nullptr;
};
