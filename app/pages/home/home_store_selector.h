#pragma once
// The store selector of the home top bar: a borderless select field over the
// home controller's stores. It follows `storeList` and `storeIndex`, so a
// switch the service refused shows the store that is still active again.

#include "common/widget/members_select_pop.h"

#include <QPointer>

class HomeController;

class HomeStoreSelector : public MembersSelectPop {
    Q_OBJECT
public:
    static inline const QString kPlaceholder = QStringLiteral("请选择门店");

    explicit HomeStoreSelector(HomeController* home, QWidget* parent = nullptr);

private:
    void follow();
    QString rowText(int row) const;

    QPointer<HomeController> _home;
};
