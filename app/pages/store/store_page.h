#pragma once
// The store page: the store's basic information and its teaching settings
// with the lesson-preparation accounts, of which the page lets the user
// create up to two. Creating the page registers the store controller (or
// takes the registered one); taking it down closes an open account dialog
// and lets that controller go, so the next page starts and loads afresh.

#include <QPointer>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class StoreController;
class Tappable;

class StorePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxAccounts = 2;

    explicit StorePage(QWidget* parent = nullptr);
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

    QPointer<StoreController> _controller;
    QVBoxLayout* _column = nullptr;
    QLabel* _storeName = nullptr;
    QList<QLabel*> _info;
    QLabel* _subhead = nullptr;
    QWidget* _tilesHost = nullptr;
    QHBoxLayout* _tilesLayout = nullptr;
};
