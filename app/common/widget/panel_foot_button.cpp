/*
 * Centres a submit button between two stretches and hands it a complete set of arguments on every
 * change. A new text and a change of the screen units both end in applySizes.
 */
#include "common/widget/panel_foot_button.h"

#include "common/page_looks.h"
#include "common/screen_util.h"
#include "common/widget/button_submit.h"

#include <QHBoxLayout>

using PageLooks::kFootButton;

// The button is built from the members, not from the moved-from parameters, so `_text` and
// `_onTap` must stay declared before `_button`.
PanelFootButton::PanelFootButton(QString text, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _onTap(std::move(onTap)), _row(new QHBoxLayout(this)),
      _button(new ButtonSubmit({.onTap = _onTap, .text = _text}, this)) {
    _row->addStretch(1);
    _row->addWidget(_button);
    _row->addStretch(1);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &PanelFootButton::applySizes);
}

void PanelFootButton::setText(const QString& text) {
    _text = text;
    applySizes();
}

void PanelFootButton::applySizes() {
    _row->setContentsMargins(0, kFootButton.margin.px(), 0, kFootButton.margin.px());
    _button->setArgs({.width = kFootButton.width.scaled(),
                      .height = kFootButton.height.scaled(),
                      .onTap = _onTap,
                      .text = _text});
}
