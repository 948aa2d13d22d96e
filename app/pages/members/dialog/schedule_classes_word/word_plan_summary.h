#pragma once
// The plan summary of the word-plan dialogs: "学习计划" over one line
// "共500词,需要学习6次,每次学习83词" whose three numbers are highlighted.

#include <QWidget>

class QLabel;
class QVBoxLayout;

class WordPlanSummary : public QWidget {
    Q_OBJECT
public:
    explicit WordPlanSummary(QWidget* parent = nullptr);

    void setNumbers(qint64 totalWords, int studyDays, qint64 wordsPerStudyDay);
    // The line as one text.
    QString text() const;
    // The highlighted numbers, in order.
    QList<QLabel*> numbers() const { return _numbers; }

private:
    void applySizes();

    QVBoxLayout* _column;
    QLabel* _title;
    QList<QLabel*> _parts;
    QList<QLabel*> _numbers;
};
