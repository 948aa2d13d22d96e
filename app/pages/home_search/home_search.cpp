#include "pages/home_search/home_search.h"

#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "pages/home_search/home_search_controller.h"
#include "pages/home_search/members_text_filed_search_pop.h"

#include <QPointer>
#include <QVBoxLayout>

HomeSearch::HomeSearch(BoundController<HomeSearchController> controller,
                       std::function<void(const MemberPtr&)> onSelect, QWidget* parent)
    : QWidget(parent), _controller(std::move(controller)), _onSelect(std::move(onSelect)) {
    setObjectName(QStringLiteral("HomeSearch"));
    // As high as the field and no higher: the box lies over the top bar, and
    // any height beyond the field would cover what lies under it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    applySizes();
    layout->addWidget(_field, 0, Qt::AlignTop);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &HomeSearch::applySizes);
    followController();
}

HomeSearchController* HomeSearch::controller() {
    // Removed while the box is open: the box puts a new one and holds it as
    // its own, or uses the one someone else has put since.
    if (!_controller.get() && _controller.rebind()) followController();
    return _controller.get();
}

void HomeSearch::followController() {
    // The results and a search still out belong to the controller's store
    // session: when a store switch ends it, none of them is listed or
    // picked in the next store.
    if (HomeSearchController* c = _controller.get()) connect(c, &QObject::destroyed, this, &HomeSearch::forgetResults);
}

void HomeSearch::forgetResults() {
    _searchResults.clear();
    if (!_field) return;
    if (_field->menu()) _field->menu()->hide();
    _field->refreshList(0);
}

QString HomeSearch::itemText(const Members& member) {
    return member.name.value_or(QString()) + kNameMobileGap + member.mobile.value_or(QString());
}

void HomeSearch::applySizes() {
    MembersTextFiledSearchPop::Args args{
        .onSelect = [this](int row) { select(row); },
        .hintText = kHintText,
        .itemCount = int(_searchResults.size()),
        .itemText =
            [this](int row) {
                const MemberPtr member = _searchResults.value(row);
                return member ? itemText(*member) : QString();
            },
        .fieldWidth = ScreenUtil::instance().windowSize().width() * kWidthShare,
        .onSearch = [this](const QString& text, MembersTextFiledSearchPop::SearchDone done) { search(text, std::move(done)); },
    };
    if (_field) _field->setArgs(std::move(args));
    else _field = new MembersTextFiledSearchPop(std::move(args), this);
    _field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(_field->sizeHint().height());
}

void HomeSearch::search(const QString& text, std::function<void(std::optional<int>)> done) {
    QPointer<HomeSearch> self(this);
    controller()->loadData(text, [self, done = std::move(done)](MemberList members) {
        if (!self) return;
        self->_searchResults = std::move(members);
        if (done) done(int(self->_searchResults.size()));
    });
}

void HomeSearch::select(int row) {
    const MemberPtr member = _searchResults.value(row);
    if (!member) return;
    QPointer<HomeSearch> self(this);
    controller()->onSelect(member);
    if (!self || !_onSelect) return;
    const auto onSelect = _onSelect;
    onSelect(member);
}
