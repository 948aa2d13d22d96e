#pragma once
// The store page: the store's basic information and its teaching settings
// with the lesson-preparation accounts, of which the page lets the user
// create up to two. It draws the store controller it receives; its page
// entry keeps that controller registered after the page goes (the home
// window reloads the store through it each time the page shows again).
// Taking the page down closes an open account dialog.

#include "core/state/bound_controller.h"
#include "pages/store/store_controller.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class Tappable;

class StorePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxAccounts = 2;

    explicit StorePage(BoundController<StoreController> controller, QWidget* parent = nullptr);
    ~StorePage() override;

    StoreController* controller() const { return _controller; }
    // The tiles of the lesson-preparation row, in order: account tiles, then the add tile.
    QList<QWidget*> tiles() const;
    QWidget* addTile() const;
    // The edit icons of the account tiles, in order.
    QList<Tappable*> editIcons() const;
    // The five texts of the information line: contact, phone, address, level, joined.
    QStringList infoTexts() const;
    QString storeName() const;
    QString subheadText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _buildTitleWidget(const QString& text);
    QWidget* _buildInfoWidget();
    QWidget* _buildTechSetWidget();
    void showPartner();
    void _buildPrepareLessonSetWidget();
    QWidget* _buildAccountWidget(int index);
    QWidget* buildAddTile();
    void openDialog(bool isEdit, std::optional<qint64> accountId, std::optional<QString> phone);
    void closeDialog();
    // The page's sizes at the current screen units.
    void applySizes();

    BoundController<StoreController> _controller;
    QVBoxLayout* _column = nullptr;
    QLabel* _storeName = nullptr;
    QList<QLabel*> _info;
    QLabel* _subhead = nullptr;
    QWidget* _tilesHost = nullptr;
    QHBoxLayout* _tilesLayout = nullptr;
};
