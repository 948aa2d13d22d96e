#pragma once
// The small panel under a card's print button: the member's print requests
// with a tick each, select all, "删除" and "打印". The requests and their
// ticks live in the board's controller, the select-all state in the card.

#include "data/model/member_sign_list_model.h"

#include <QWidget>
#include <functional>

class CourseDetailController;
class QHBoxLayout;
class QVBoxLayout;
class Tappable;

class CourseDetailPrintDialog : public QWidget {
    Q_OBJECT
public:
    using SignPtr = model::Ptr<model::member_sign_list_model::Sign>;
    struct Args {
        // The board's controller, whose state the dialog draws and changes.
        CourseDetailController* controller = nullptr;
        SignPtr sign;
        int tag = 0;
        std::function<void()> onPrint;
        // Redraws the card's list after the select-all state changed.
        std::function<void()> onSelectAllChanged;
    };
    explicit CourseDetailPrintDialog(Args args, QWidget* parent = nullptr);

    QList<Tappable*> rows() const { return _rows; }
    Tappable* selectAllButton() const { return _selectAll; }
    Tappable* deleteButton() const { return _delete; }
    Tappable* printButton() const { return _print; }
    QString selectAllText() const;
    bool showsEmptyState() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();
    void rebuildRows();
    Args _args;
    CourseDetailController* _controller;
    QWidget* _bar;
    QHBoxLayout* _barRow;
    QWidget* _list;
    QVBoxLayout* _listLayout;
    QWidget* _empty = nullptr;
    QList<Tappable*> _rows;
    Tappable* _selectAll;
    Tappable* _delete;
    Tappable* _print;
};
