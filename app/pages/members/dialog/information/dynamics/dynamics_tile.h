#pragma once
// The right side of one follow-up in the timeline: the time, a short
// divider and "跟进人：" with the name, and under it the text in a grey box
// as wide as the tab allows.

#include "data/model/dynamics_model.h"

#include <QWidget>

class QLabel;

class DynamicsTile : public QWidget {
    Q_OBJECT
public:
    explicit DynamicsTile(const model::dynamics_model::DynamicsModel& record, QWidget* parent = nullptr);
    // Asks for all the width the timeline gives, which lays its contents
    // out at their preferred width otherwise.
    QSize sizeHint() const override;

    QLabel* timeLabel() const { return _time; }
    QLabel* nameLabel() const { return _name; }
    QLabel* contentLabel() const { return _content; }

private:
    QLabel* _time;
    QLabel* _name;
    QLabel* _content;
};
