/*
 * Lays out the print page as a title above four filter columns and a textbook column, and fills
 * them from the controller's observables. The constructor first builds the widgets, which also
 * collects the layouts, bars and labels in member lists, and only then subscribes and sizes them,
 * because the refresh functions use those members. Taps and hovers go to the controller; the page
 * changes only when the controller's values come back through the subscriptions. Each refresh
 * removes the old rows and inserts new ones above a stretch that stays at the end of the layout.
 */
#include "pages/print/print_page.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/clear_layout.h"
#include "pages/print/diaolog/print_select_pop.h"
#include "pages/print/print_controller.h"
#include "pages/print/print_page_parts.h"
#include "pages/print/print_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace PrintStyle;

namespace {

// An entry without a string name yields an empty text, so it still gets a row, with nothing
// written in it.
QString nameOf(const Json& entry) {
    auto it = entry.is_object() ? entry.find("name") : entry.end();
    return entry.is_object() && it != entry.end() && it->is_string() ? toQString(*it) : QString();
}

// A missing document gives an empty address instead of being dropped, so the three addresses of a
// row keep their places.
QString urlOf(const Json& entry, const char* key) {
    if (!entry.is_object()) return {};
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? toQString(*it) : QString();
}

// No value means that the entry cannot be selected: refreshItems draws it but gives it no tap
// action.
std::optional<qint64> idOf(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto it = entry.find("id");
    if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<qint64>();
}

QWidget* line(bool vertical) {
    auto* w = new QWidget;
    if (vertical) w->setFixedWidth(1);
    else w->setFixedHeight(1);
    // A plain QWidget paints no background of its own here; with auto-fill on, it is filled with
    // the palette's Window colour set below.
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kLine));
    w->setPalette(palette);
    return w;
}

QScrollArea* scrolling(QWidget* body) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area fills its widget with the window colour: the columns are white.
    QPalette palette = body->palette();
    palette.setColor(QPalette::Window, Qt::white);
    body->setPalette(palette);
    scroll->viewport()->setPalette(palette);
    scroll->setWidget(body);
    return scroll;
}

// The order has to match the `urls` lists in refreshLessons: textbook, exercise, exam. A name "A"
// gives "A.pdf" first, which belongs to the first address.
QStringList fileNames(const QString& name) {
    return {name + QStringLiteral(".pdf"), name + QStringLiteral("-强化练习.pdf"), name + QStringLiteral("-课后小测.pdf")};
}

}  // namespace

PrintPage::PrintPage(BoundController<PrintController> controller, QWidget* parent)
    : QWidget(parent), _controller(std::move(controller)) {
    setObjectName(QStringLiteral("PrintPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _title = new QLabel(kTitle, this);
    column->addWidget(_title);
    column->addWidget(line(false));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(term());
    row->addWidget(line(true));
    row->addWidget(editionAndSubject());
    row->addWidget(line(true));
    row->addWidget(grade());
    row->addWidget(line(true));
    row->addWidget(type());
    row->addWidget(line(true));
    // Only this column has a stretch factor, so it takes the width left over by the fixed filter
    // columns.
    row->addWidget(textbook(), 1);
    column->addLayout(row, 1);

    PrintController* c = _controller;
    // The numbers are the column slots: 0 term, 1 subject, 2 grade, 3 type. List and id both
    // trigger a refresh, because the id decides which row is marked.
    c->termList.subscribe(this, [this] { refreshItems(0); });
    c->termId.subscribe(this, [this] { refreshItems(0); });
    c->subjectList.subscribe(this, [this] { refreshItems(1); });
    c->subjectId.subscribe(this, [this] { refreshItems(1); });
    c->gradeList.subscribe(this, [this] { refreshItems(2); });
    c->gradeId.subscribe(this, [this] { refreshItems(2); });
    c->typeList.subscribe(this, [this] { refreshItems(3); });
    c->typeId.subscribe(this, [this] { refreshItems(3); });
    // The drop-down depends on three values that applyReply sets one after the other, so it is
    // refreshed after each and ends up right with the last.
    c->editionList.subscribe(this, [this] { refreshEdition(); });
    c->editionId.subscribe(this, [this] { refreshEdition(); });
    c->editionIndex.subscribe(this, [this] { refreshEdition(); });
    c->textbookInfo.subscribe(this, [this] { refreshLessons(); });
    c->lessonList.subscribe(this, [this] { refreshLessons(); });
    c->hoverIndex.subscribe(this, [this] { refreshHover(); });
    // Also does the first fill of the filter columns and the lessons; only the edition drop-down
    // is left for refreshEdition below.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &PrintPage::applySizes);
    refreshEdition();
}

// Runs once at the end of construction and again whenever the screen units change. It works on the
// lists gathered while building, so a new header bar, header text or filter column has to be added
// to its list to be sized here.
void PrintPage::applySizes() {
    StyleRes::make(kText, PageLooks::kTitleSize.value, AppFonts::kBold).applyTo(_title);
    _title->setFixedHeight(kTitleHeight.px());
    _title->setContentsMargins(kPaddingX.px(), 0, 0, 0);
    for (QWidget* bar : _headerBars) bar->setFixedHeight(kHeaderHeight.px());
    for (QLabel* text : _headerTexts) StyleRes::make(kText, kHeaderFont.value, AppFonts::kMedium).applyTo(text);
    for (QWidget* column : _filterColumns) column->setFixedWidth(kFilter.columnWidth.px());
    for (QVBoxLayout* items : _itemLayouts) {
        items->setContentsMargins(0, kFilter.itemGap.px(), 0, kFilter.itemGap.px());
        items->setSpacing(kFilter.itemGap.px());
    }
    _textbookHeaderRow->setContentsMargins(kPaddingX.px(), 0, 0, 0);
    _printHeader->setFixedWidth(kLesson.linkArea.px());
    // Rows are made anew rather than resized, so they are built with the current units.
    for (int i = 0; i < 4; ++i) refreshItems(i);
    refreshLessons();
}

PrintPage::~PrintPage() = default;

// Registers the bar for the common header height and returns the same widget, which lets callers
// wrap a `new` expression.
QWidget* PrintPage::headerGround(QWidget* bar) {
    _headerBars.append(bar);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kHeaderGround));
    bar->setPalette(palette);
    return bar;
}

// The label is the bar itself, so it is registered twice: as a text for its font and, through
// headerGround, as a bar for its height.
QWidget* PrintPage::headerBar(const QString& text) {
    auto* bar = new QLabel(text);
    bar->setAlignment(Qt::AlignCenter);
    _headerTexts.append(bar);
    return headerGround(bar);
}

// Hands the layout for the rows back through `items`. Its stretch is added once, here, and keeps a
// short list at the top; rows must be inserted before it, not appended.
QWidget* PrintPage::filterColumn(QWidget* header, QVBoxLayout** items) {
    auto* column = new QWidget;
    _filterColumns.append(column);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("PrintFilterItems"));
    *items = new QVBoxLayout(body);
    (*items)->addStretch();
    // The body already has its layout when it goes into the scroll area, which needs it to follow
    // the size of the content.
    layout->addWidget(scrolling(body), 1);
    return column;
}

// The slot chosen here must agree with the arrays and the switch in refreshItems and with the
// subscriptions in the constructor.
QWidget* PrintPage::term() { return filterColumn(headerBar(kTerm), &_itemLayouts[0]); }
QWidget* PrintPage::grade() { return filterColumn(headerBar(kGrade), &_itemLayouts[2]); }
QWidget* PrintPage::type() { return filterColumn(headerBar(kType), &_itemLayouts[3]); }

// The header of the subject column holds the edition drop-down instead of a text. It starts with a
// placeholder and no options until refreshEdition passes the first full set.
QWidget* PrintPage::editionAndSubject() {
    QWidget* bar = headerGround(new QWidget);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    _edition = new PrintSelectPop({.placeholder = kPlaceholder, .width = kEditionWidth}, bar);
    row->addWidget(_edition, 0, Qt::AlignCenter);
    return filterColumn(bar, &_itemLayouts[1]);
}

// refreshItems casts the result to PrintFilterItem without a check, so this must go on returning
// that type.
QWidget* PrintPage::itemText(const QString& text, bool chosen) { return new PrintFilterItem(text, chosen); }

void PrintPage::refreshItems(int column) {
    QVBoxLayout* layout = _itemLayouts[column];
    clearLayout(layout, 1);
    // Both arrays follow the slot order, so one index picks a list and the id chosen in it.
    const ObservableList<Json>* lists[] = {&_controller->termList, &_controller->subjectList, &_controller->gradeList,
                                           &_controller->typeList};
    const qint64 chosen[] = {_controller->termId(), _controller->subjectId(), _controller->gradeId(), _controller->typeId()};
    int at = 0;
    for (const Json& entry : *lists[column]) {
        const std::optional<qint64> id = idOf(entry);
        // An entry without an id is never marked as chosen, even when the chosen id is 0.
        auto* item = static_cast<PrintFilterItem*>(itemText(nameOf(entry), id && *id == chosen[column]));
        if (id) {
            QPointer<PrintController> c = _controller.get();
            const qint64 value = *id;
            // The id is captured by value, as a later reply may replace the list that `entry`
            // belongs to. The guarded pointer turns a tap after the controller's end into nothing.
            item->onTap = [c, column, value] {
                if (!c) return;
                switch (column) {
                case 0: c->selectTerm(value); break;
                case 1: c->selectSubject(value); break;
                case 2: c->selectGrade(value); break;
                default: c->selectType(value); break;
                }
            };
        }
        // Counting up from 0 keeps the order of the list and leaves the stretch behind the last
        // row.
        layout->insertWidget(at++, item, 0, Qt::AlignHCenter);
    }
}

void PrintPage::refreshEdition() {
    const PrintController* c = _controller;
    const int index = c->editionIndex();
    QString placeholder = kPlaceholder;
    // The range check covers the moments when index and list come from different replies: index 4
    // with an old list of 2 entries shows the default placeholder until the new list arrives. An
    // edition without a name falls back to it too.
    if (c->editionId() >= 0 && !c->editionList.isEmpty() && index >= 0 && index < c->editionList.size()) {
        const QString name = nameOf(c->editionList.at(index));
        if (!name.isEmpty()) placeholder = name;
    }
    QPointer<PrintController> controller = _controller.get();
    // The index is passed on unchecked; a value of -1 makes the drop-down show the placeholder
    // even after an earlier choice. If the controller is gone, `onSelected` returns an empty text,
    // which has the same effect.
    _edition->setArgs({.options = c->editionList.items(),
                       .count = int(c->editionList.size()),
                       .chosenIndex = index,
                       .placeholder = placeholder,
                       .width = kEditionWidth,
                       .onSelected = [controller](int i) { return controller ? controller->selectEdition(i) : QString(); }});
}

QWidget* PrintPage::textbook() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* bar = headerGround(new QWidget);
    _textbookHeaderRow = new QHBoxLayout(bar);
    _textbookHeaderRow->setSpacing(0);
    _textbookTitle = new QLabel(bar);
    // The title is a name from the reply; as plain text, characters such as < are shown and not
    // read as markup.
    _textbookTitle->setTextFormat(Qt::PlainText);
    _textbookTitle->setObjectName(QStringLiteral("PrintTextbookTitle"));
    _headerTexts.append(_textbookTitle);
    _textbookHeaderRow->addWidget(_textbookTitle, 1);
    _printHeader = new QLabel(kPrint, bar);
    _printHeader->setAlignment(Qt::AlignCenter);
    _headerTexts.append(_printHeader);
    _textbookHeaderRow->addWidget(_printHeader);
    layout->addWidget(bar);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("PrintLessons"));
    _lessonLayout = new QVBoxLayout(body);
    _lessonLayout->setContentsMargins(0, 0, 0, 0);
    _lessonLayout->setSpacing(0);
    // Plays the same part as in the filter columns: the lesson rows are inserted before it.
    _lessonLayout->addStretch();
    layout->addWidget(scrolling(body), 1);
    return column;
}

void PrintPage::refreshLessons() {
    clearLayout(_lessonLayout, 1);
    const Json& book = _controller->textbookInfo();
    // The title is set before the early return, so a textbook without lessons still shows its
    // name, but gets no row for the whole book.
    _textbookTitle->setText(nameOf(book));
    if (_controller->lessonList.isEmpty()) return;
    QPointer<PrintController> c = _controller.get();
    QPointer<QWidget> page(this);
    // The callbacks hold guarded pointers to both controller and page, since the page is passed on
    // as the context of the dialog; if either is gone, the tap does nothing.
    auto printOne = [c, page](const QString& url, const QString& name) {
        if (c && page) c->toPrintNew(page, url, name);
    };
    auto printAll = [c, page](const QStringList& urls, const QStringList& names) {
        if (c && page) c->printerToPrintPopup(page, urls, names);
    };
    auto onHover = [c](int index) {
        if (c) c->hoverIndex = index;
    };
    // The controller stores an empty object when a reply has no textbook, and then the links of
    // the whole-book row are not live.
    const bool bookThere = book.is_object() && !book.empty();
    // Row 0 stands for the whole book. Its main document is under "pdf", while a lesson keeps its
    // own under "textbook_pdf".
    _lessonLayout->insertWidget(0, new PrintLessonRow({.index = 0,
                                                       .title = kWholeBook,
                                                       .urls = {urlOf(book, "pdf"), urlOf(book, "exercise_pdf"), urlOf(book, "exam_pdf")},
                                                       .names = fileNames(nameOf(book)),
                                                       .linksLive = bookThere,
                                                       .printOne = printOne,
                                                       .printAll = printAll,
                                                       .onHover = onHover}));
    // Lessons start at 1, after the whole-book row: 3 lessons take rows 1 to 3. The index given to
    // a row equals its position in the layout, and refreshHover relies on that.
    int index = 1;
    for (const Json& lesson : _controller->lessonList) {
        _lessonLayout->insertWidget(index, new PrintLessonRow({.index = index,
                                                               .title = nameOf(lesson),
                                                               .urls = {urlOf(lesson, "textbook_pdf"), urlOf(lesson, "exercise_pdf"), urlOf(lesson, "exam_pdf")},
                                                               .names = fileNames(nameOf(lesson)),
                                                               .printOne = printOne,
                                                               .printAll = printAll,
                                                               .onHover = onHover}));
        ++index;
    }
    // `hoverIndex` outlives the old rows, so it is applied to the new ones here.
    refreshHover();
}

void PrintPage::refreshHover() {
    const QList<PrintLessonRow*> rows = lessonRows();
    // Each row is set, so the one hovered before is cleared in the same pass. A `hoverIndex` of -1
    // matches no row, and 2 marks the second lesson.
    for (int i = 0; i < rows.size(); ++i) rows.at(i)->setHovered(i == _controller->hoverIndex());
}

QList<QWidget*> PrintPage::items(int column) const {
    QList<QWidget*> out;
    QVBoxLayout* layout = _itemLayouts[column];
    // The stretch has no widget, so the cast gives null and it is left out of the result.
    for (int i = 0; i < layout->count(); ++i)
        if (auto* item = qobject_cast<PrintFilterItem*>(layout->itemAt(i)->widget())) out.append(item);
    return out;
}

// The rows come in layout order, so a position in this list equals the index the row was made
// with.
QList<PrintLessonRow*> PrintPage::lessonRows() const {
    QList<PrintLessonRow*> out;
    for (int i = 0; i < _lessonLayout->count(); ++i)
        if (auto* row = qobject_cast<PrintLessonRow*>(_lessonLayout->itemAt(i)->widget())) out.append(row);
    return out;
}

void PrintPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
