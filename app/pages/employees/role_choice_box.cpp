/*
 * Draws the box itself and opens a popup menu on a tap. The picked action goes to choose, which
 * stores the role and repaints; no signal is sent, so an owner reads role() when it needs the
 * value.
 */
#include "pages/employees/role_choice_box.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/style_res.h"
#include "pages/employees/staff_style.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace {
const QString kPlaceholder = QStringLiteral("请选择");
const QString kDownIcon = QStringLiteral("assets/images/icon_filter_down.png");
}

RoleChoiceBox::RoleChoiceBox(QString role, QWidget* parent) : Tappable(parent), _role(std::move(role)) {
    setObjectName(QStringLiteral("RoleChoiceBox"));
    setCursor(Qt::PointingHandCursor);
    onTap = [this] { openMenu(); };
}

QString RoleChoiceBox::shownText() const { return _role.isEmpty() ? kPlaceholder : _role; }

// popup returns at once, so _menu marks the menu as open and a second call does nothing. Closing
// deletes the menu, which clears the guarded pointer and lets the next tap open a new one.
void RoleChoiceBox::openMenu() {
    if (_menu) return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    StyleRes::c_222222_14_hm().applyTo(menu);
    menu->setMinimumWidth(width());
    for (const char* role : StaffStyle::kRoles) {
        const QString text = QString::fromUtf8(role);
        menu->addAction(text, this, [this, text] { choose(text); });
    }
    _menu = menu;
    menu->popup(mapToGlobal(QPoint(0, StaffStyle::kMenuOffset.px())));
}

// The role is not compared with kRoles: whatever is passed is stored and drawn.
void RoleChoiceBox::choose(const QString& role) {
    _role = role;
    update();
}

void RoleChoiceBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole outline inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::color(AppColors::kFieldBorder), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, PageLooks::kSidePanelForm.inputRadius.scaled(), PageLooks::kSidePanelForm.inputRadius.scaled());

    const int padding = StaffStyle::kBoxPadding.px();
    const int icon = StaffStyle::kRoleIcon.px();
    const TextStyle style = _role.isEmpty() ? StyleRes::c_999999_14_r() : StyleRes::c_222222_14_hm();
    painter.setFont(style.font);
    painter.setPen(style.color);
    // The text ends where the icon begins. At a width of 200, with padding 12 and icon 16, the
    // text has 12 to 172 and the icon 172 to 188.
    painter.drawText(rect().adjusted(padding, 0, -(padding + icon), 0), Qt::AlignVCenter | Qt::AlignLeft, shownText());
    const QRect iconBox(width() - padding - icon, (height() - icon) / 2, icon, icon);
    painter.drawPixmap(iconBox, Assets::pixmap(kDownIcon, iconBox.size(), devicePixelRatioF()));
}
