/*
 * Rebuilds the select field's arguments from the home controller's list and index whenever either
 * changes or the screen scale does. A pick goes the other way: it writes the index, asks for the
 * switch, and the controller's later answer comes back through the same subscription.
 */
#include "pages/home/home_store_selector.h"

#include "common/screen_util.h"
#include "pages/home/home_controller.h"
#include "pages/home/home_page_style.h"
#include "tools/string_ext.h"

HomeStoreSelector::HomeStoreSelector(HomeController* home, QWidget* parent)
    : MembersSelectPop(Args{}, parent), _home(home) {
    setObjectName(QStringLiteral("HomeStoreSelector"));
    if (_home) {
        // Queued: a pick changes `storeIndex` from inside the field's own
        // select handler, which must not be replaced while it runs.
        auto later = [this] { QMetaObject::invokeMethod(this, [this] { follow(); }, Qt::QueuedConnection); };
        _home->storeList.subscribe(this, later);
        _home->storeIndex.subscribe(this, later);
    }
    // The field's maximum width is a scaled number fixed in follow(), so a new scale needs new
    // arguments.
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] { follow(); });
    follow();
}

QString HomeStoreSelector::rowText(int row) const {
    if (!_home || row < 0 || row >= _home->storeList.size()) return StringExt::textOrDash(QString());
    return StringExt::textOrDash(_home->storeList[row].name);
}

void HomeStoreSelector::follow() {
    const int index = _home ? _home->storeIndex() : -1;
    const int count = _home ? _home->storeList.size() : 0;
    // A store with a missing or empty name leaves the placeholder as text, while its row goes
    // through textOrDash().
    const bool named = index >= 0 && index < count && _home->storeList[index].name &&
                       !_home->storeList[index].name->isEmpty();
    Args args;
    args.itemCount = count;
    args.itemText = [this](int row) { return rowText(row); };
    args.selectIndex = index;
    args.text = named ? *_home->storeList[index].name : kPlaceholder;
    args.maxWidth = HomeStyle::kTopBar.storeSelectorWidth.scaled();
    args.hasBorder = false;
    QPointer<HomeController> home = _home;
    // The index moves before the service answers; a refusal moves it back in the controller.
    args.onSelect = [this, home](int row) {
        if (home) {
            home->storeIndex = row;
            home->storeSwitch(row);
        }
        return rowText(row);
    };
    setArgs(std::move(args));
    // What the field shows is the controller's choice, also after a refused
    // switch moved it back.
    setPickedText(index >= 0 && index < count ? rowText(index) : QString());
}
