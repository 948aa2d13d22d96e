#pragma once
// A package's study plans: one row each with its number, day, name, done
// status and "下载", the rows still to come after a done stage test, the
// hint that the stage test comes first, and the package's one action button
// ("生成学案", "阶段测试", or the text that every plan is there). It only
// shows and reports taps; `refresh` redraws the rows' looks in place, so a
// row under the pointer is never rebuilt.

#include "data/model/applied_classes_word_model.h"

#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class ButtonSubmit;
class PlanRow;

class WordPlanWidget : public QWidget {
    Q_OBJECT
public:
    using Plan = model::Ptr<model::applied_classes_word_model::Plan>;
    static inline const QString kGenerate = QStringLiteral("生成学案");
    static inline const QString kStageTest = QStringLiteral("阶段测试");
    static inline const QString kAllGenerated = QStringLiteral("已生成所有学案!");

    struct Args {
        QList<Plan> plans;
        int scrollOffset = 0;                        // where the list starts
        std::function<void(int)> onScrolled;         // the list's offset as it moves
        bool mayGenerate = false;
        qint64 testStatus = 0;
        qint64 willCount = 0;                        // plans still to come
        std::function<void(int, int)> onStatus;      // position, current status
        std::function<void(int)> onDownload;         // position
        std::function<void(int)> onButton;           // 0 generate, 1 stage test
    };
    explicit WordPlanWidget(Args args, QWidget* parent = nullptr);

    // Placeholder row text for the i-th plan to come (from 1).
    static QString placeholderNumber(int i, int existing);

    void refresh();
    QList<PlanRow*> rows() const { return _rows; }
    QStringList placeholderTexts() const;
    QWidget* hint() const { return _hint; }
    ButtonSubmit* actionButton() const { return _button; }
    QLabel* allGenerated() const { return _allGenerated; }
    QScrollArea* scrollArea() const { return _scroll; }
    QWidget* emptyView() const { return _empty; }

private:
    QWidget* buildList();
    QWidget* buildHint(QWidget* parent);
    QWidget* buildAction();

    Args _args;
    QList<PlanRow*> _rows;
    QList<QLabel*> _placeholders;
    QWidget* _hint = nullptr;
    ButtonSubmit* _button = nullptr;
    QLabel* _allGenerated = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _empty = nullptr;
};

// One study plan; its ground is tinted while the pointer is over it.
class PlanRow : public QWidget {
    Q_OBJECT
public:
    PlanRow(WordPlanWidget::Plan plan, int position, const WordPlanWidget::Args& args, QWidget* parent);
    void refresh();
    QWidget* statusTap() const { return _statusTap; }
    QWidget* downloadLink() const { return _download; }
    QString statusText() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    WordPlanWidget::Plan _plan;
    int _position;
    bool _hovered = false;
    QWidget* _statusTap = nullptr;
    class AssetImage* _statusIcon = nullptr;
    QLabel* _statusLabel = nullptr;
    QWidget* _download = nullptr;
};
