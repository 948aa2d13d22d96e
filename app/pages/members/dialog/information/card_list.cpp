/*
 * Builds a scrolling column that ends in a stretch, which takes up spare height below the cards
 * and must stay the last item.
 */
#include "pages/members/dialog/information/card_list.h"

#include "common/screen_util.h"
#include "pages/members/dialog/information/record_scroll.h"

#include <QScrollArea>
#include <QVBoxLayout>

card_list::Parts card_list::make(const info_looks::CardColumn& look, QWidget* parent) {
    Parts list;
    list.body = new QWidget;
    list.column = new QVBoxLayout(list.body);
    list.column->addStretch(1);
    list.scroll = record_scroll::make(list.body, parent);
    QVBoxLayout* column = list.column;
    const auto applySizes = [column, look] {
        column->setContentsMargins(look.marginX.px(), look.marginY.px(), look.marginX.px(), look.marginY.px());
        column->setSpacing(look.gap.px());
    };
    applySizes();
    QObject::connect(&ScreenUtil::instance(), &ScreenUtil::changed, list.body, applySizes);
    return list;
}

// Inserts just before the closing stretch: with two cards the count is 3, so the new card goes to
// index 2.
void card_list::append(const Parts& list, QWidget* card) { list.column->insertWidget(list.column->count() - 1, card); }
