#pragma once
// The tab bar of the member information panel: the titles side by side,
// left-aligned, scrolling sideways when they do not fit. The shown tab's
// title is blue with a blue bar under it as wide as the title; a tap on a
// title reports its index.

#include <QScrollArea>
#include <QStringList>
#include <functional>

class MemberInfoTabTitles;

class MemberInfoTabBar : public QScrollArea {
    Q_OBJECT
public:
    MemberInfoTabBar(QStringList titles, int shown, QWidget* parent = nullptr);

    std::function<void(int)> onTap;

    void setShown(int index);
    int shown() const;
    QStringList titles() const;
    // The title's box inside the bar's content, and its drawn colour.
    QRect titleRect(int index) const;
    QColor titleColor(int index) const;
    // The blue bar under the shown title, inside the bar's content.
    QRect indicatorRect() const;
    QWidget* content() const;

private:
    void applySizes();
    MemberInfoTabTitles* _titles;
};
