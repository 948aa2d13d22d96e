#pragma once
// The print-request list over the right of the home page: the requests
// grouped by member (a header wherever the member changes from the row
// before), ticks for single requests, a member's requests or all of them,
// and the delete and print actions. It draws the list and selection its
// opener hands in and forwards every tap to the opener.

#include "data/model/print_request.h"
#include "core/state/observable_list.h"

#include <QWidget>
#include <functional>

class BorderLineButton;
class FilledButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class Tappable;

class PrintListCustomDialog : public QWidget {
    Q_OBJECT
public:
    // The requests and their selection as the home window keeps them, and
    // what a tap asks of it. Without `items` the list stays empty.
    struct Requests {
        const ObservableList<model::print_request::PrintRequest>* items = nullptr;
        const ObservableList<model::print_request::PrintRequest>* selectedItems = nullptr;
        const ObservableList<qint64>* selectedMemberIds = nullptr;
        std::function<bool(int position)> isSelected;
        std::function<void(int position)> toggle;
        std::function<void(qint64 memberId)> toggleMember;
        std::function<void()> toggleAll;
        std::function<void()> deleteSelected;
    };

    PrintListCustomDialog(Requests requests, std::function<void()> onBack, std::function<void()> onPrint,
                          QWidget* parent = nullptr);

    // Draws other requests from now on (those of the next store session);
    // the ones before are no longer read.
    void setRequests(Requests requests);

    Tappable* backButton() const { return _back; }
    Tappable* selectAllButton() const { return _selectAll; }
    QLabel* selectAllLabel() const { return _selectAllLabel; }
    BorderLineButton* deleteButton() const { return _delete; }
    FilledButton* printButton() const { return _print; }
    // The member headers and request rows as shown, top to bottom.
    QList<Tappable*> headers() const;
    QList<Tappable*> rows() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();
    void subscribeRequests();
    QWidget* buildTitle();
    QWidget* buildBottom();
    void refreshList();
    void refreshBottom();
    Tappable* buildHeader(const QString& member, bool ticked, qint64 memberId);
    Tappable* buildRow(int position, bool ticked);

    Requests _requests;
    QList<QMetaObject::Connection> _subscriptions;
    std::function<void()> _onBack;
    std::function<void()> _onPrint;
    Tappable* _back = nullptr;
    QWidget* _listBody = nullptr;
    QVBoxLayout* _listLayout = nullptr;
    QWidget* _bottom = nullptr;
    QHBoxLayout* _bottomRow = nullptr;
    QHBoxLayout* _toggle = nullptr;
    Tappable* _selectAll = nullptr;
    QLabel* _selectAllIcon = nullptr;
    QLabel* _selectAllLabel = nullptr;
    BorderLineButton* _delete = nullptr;
    FilledButton* _print = nullptr;
};
