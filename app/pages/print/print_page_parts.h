#pragma once
// The small pieces of the textbook print page: a filter item, a print link
// and a lesson row with its four links.

#include "common/widget/tap_area.h"

#include <QStringList>
#include <functional>

// One entry of a filter column: its name centred in a rounded box, blue on
// light blue while it is the chosen one.
class PrintFilterItem : public Tappable {
    Q_OBJECT
public:
    PrintFilterItem(QString text, bool chosen, QWidget* parent = nullptr);
    QString text() const { return _text; }
    bool isChosen() const { return _chosen; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    bool _chosen;
};

// An underlined link; dimmed and inert while it has no action.
class PrintLink : public Tappable {
    Q_OBJECT
public:
    PrintLink(QString text, std::function<void()> action, QWidget* parent = nullptr);
    QString text() const { return _text; }
    bool isActive() const { return bool(_action); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    std::function<void()> _action;
};

// A row of the lesson column: the name and the links "资料", "强化练习",
// "课后小测", "全部". The ground follows the hover index it is told.
class PrintLessonRow : public QWidget {
    Q_OBJECT
public:
    struct Args {
        int index = 0;
        QString title;
        // The three documents in the order 资料, 强化练习, 课后小测, and
        // their file names; an empty URL has no document.
        QStringList urls;
        QStringList names;
        bool linksLive = true;
        std::function<void(const QString& url, const QString& name)> printOne;
        std::function<void(const QStringList& urls, const QStringList& names)> printAll;
        std::function<void(int index)> onHover;
    };
    explicit PrintLessonRow(Args args, QWidget* parent = nullptr);
    void setHovered(bool hovered);
    QList<PrintLink*> links() const { return _links; }
    QString title() const { return _args.title; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Args _args;
    bool _hovered = false;
    QList<PrintLink*> _links;
};
