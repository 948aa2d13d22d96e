/*
 * Drives the store page as a user would and checks it from both ends: what is drawn or toasted,
 * and what the service double was sent. A test scripts a "storeDetails" or "prepareAdd" reply
 * first, then reloads or taps, waits for that call to go idle, and only then reads the page. The
 * page shows what its controller holds, and the controller stays in the registry after the page is
 * gone. The account dialog is looked up from the root, because it can close or be replaced between
 * two steps.
 */
#include "common/widget/divider_line.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_page_table.h"
#include "pages/store/add_lesson_preparation_account_dialog.h"
#include "pages/store/store_controller.h"
#include "pages/store/store_page.h"
#include "pages/store/store_rules.h"
#include "support/page_test.h"
#include "support/pixels.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Json = ServiceDouble::Json;

class StorePageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        openPage();
    }
    // The first opening sends one "storeDetails" request. With a controller already in the
    // registry no request goes out, and the wait returns at once.
    void openPage() {
        page = showPage(HomePages::buildAs<StorePage>(HomePages::kStoreMenuId, pageArea()));
        waitIdle("storeDetails");
    }
    // Searches anew at each call and gives null once the dialog is closed and settled, so tests
    // call it again after a tap instead of keeping a pointer that may dangle.
    AddLessonPreparationAccountDialog* dialog() const {
        return root->findChild<AddLessonPreparationAccountDialog*>();
    }
    // A scripted reply takes effect on a request made after it, so script() has to come before
    // this.
    void reload() {
        page->controller()->getStoreDetail();
        waitIdle("storeDetails");
    }

    StorePage* page = nullptr;
};

// The service double's own data holds one account, so two tiles means that account plus the add
// tile. The phone keeps its first three characters, has the next four starred and keeps the rest,
// which leaves five here.
TEST_F(StorePageTest, ShowsTheStoreWithItsPhoneMaskedAndOneAccount) {
    EXPECT_EQ(page->storeName(), "Brellin书房·杭州滨江店");
    EXPECT_EQ(page->infoTexts(), (QStringList{"店长：王丽", "电话：057****86666", "地址：浙江省杭州市滨江区江南大道588号恒鑫大厦3楼",
                                              "门店等级：旗舰店", "加入时间：2023-05-10"}));
    EXPECT_EQ(page->subheadText(), "每个门店最多可创建2个备课账号");
    ASSERT_EQ(page->tiles().size(), 2);
    EXPECT_TRUE(page->addTile());
    // The stored password is never kept past decoding nor drawn.
    ASSERT_EQ(page->controller()->accounts.size(), 1);
    EXPECT_FALSE(page->controller()->accounts.at(0).password.has_value());
    for (QLabel* l : page->findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains("Wl202301"));
    screenshot::save(root.get(), QStringLiteral("store_page_1920x1080"));
}

TEST_F(StorePageTest, TheAddTileIsFramedByADashedRoundedBorder) {
    QWidget* tile = page->addTile();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->width(), su::wi(153));
    const QImage shot = root->grab().toImage();
    const QRect box = pixels::boxIn(root.get(), tile);
    const QColor grey = QColor::fromRgba(0xFFC4C4C4);
    // Counts near-solid pixels as dashes and near-empty ones as gaps. Coverage from 0.15 to 0.85
    // is a blended edge and counts as neither, so the two need not add up to count.
    const auto dashesAndGaps = [&](QPoint from, QPoint step, int count) {
        int dashes = 0, gaps = 0;
        for (int i = 0; i < count; ++i) {
            const double c = pixels::coverage(shot.pixelColor(from + i * step), grey);
            if (c > 0.85) ++dashes;
            if (c < 0.15) ++gaps;
        }
        return std::pair{dashes, gaps};
    };
    // Along the middle of each edge the thin grey outline is broken into dashes.
    const int across = box.width() / 2, down = box.height() / 2;
    // Each run covers the middle half of an edge, clear of the rounded corners. For a width of
    // 153, across is 76: sampling starts 38 pixels in, and at least 15 dash and 15 gap pixels are
    // required. QRect's right() and bottom() are the last pixels inside the box, so those edges
    // need no correction.
    for (const auto& [from, step, count] :
         {std::tuple{QPoint(box.left() + across / 2, box.top()), QPoint(1, 0), across},
          std::tuple{QPoint(box.left() + across / 2, box.bottom()), QPoint(1, 0), across},
          std::tuple{QPoint(box.left(), box.top() + down / 2), QPoint(0, 1), down},
          std::tuple{QPoint(box.right(), box.top() + down / 2), QPoint(0, 1), down}}) {
        const auto [dashes, gaps] = dashesAndGaps(from, step, count);
        EXPECT_GE(dashes, count / 5) << from.x() << "," << from.y();
        EXPECT_GE(gaps, count / 5) << from.x() << "," << from.y();
    }
    // The corners are rounded: nothing of the outline at the box's very corners.
    for (QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        EXPECT_LT(pixels::coverage(shot.pixelColor(corner), grey), 0.15) << corner.x() << "," << corner.y();
}

// The checks of order rely on findChildren() giving the line under the title first and the one
// over the save button second.
TEST_F(StorePageTest, TheAccountDialogIsDividedByTheSharedGreyLine) {
    tapOn(page->addTile()->findChild<TapArea*>());
    ASSERT_TRUE(dialog());
    const QList<LineHorizontal*> lines = dialog()->findChildren<LineHorizontal*>();
    ASSERT_EQ(lines.size(), 2);
    const QImage shot = root->grab().toImage();
    QList<QRect> drawn;
    for (LineHorizontal* line : lines) {
        // Measures the line's own rectangle, which may be smaller than the widget that draws it.
        drawn.append(pixels::boxIn(root.get(), line, line->lineRect()));
        EXPECT_EQ(drawn.back().height(), su::hi(1));
        EXPECT_EQ(drawn.back().width(), dialog()->width());
        EXPECT_EQ(shot.pixelColor(drawn.back().center()), QColor::fromRgba(0xFFDEDEDE));
    }
    // Under the title row, and over the save button.
    const QRect title = pixels::boxIn(root.get(), dialog()->backArrow());
    const QRect phone = pixels::boxIn(root.get(), dialog()->phoneInput());
    const QRect password = pixels::boxIn(root.get(), dialog()->passwordInput());
    const QRect save = pixels::boxIn(root.get(), dialog()->saveButton());
    EXPECT_LT(title.bottom(), drawn[0].top());
    EXPECT_LT(drawn[0].bottom(), phone.top());
    EXPECT_LT(password.bottom(), drawn[1].top());
    EXPECT_LT(drawn[1].bottom(), save.top());
}

// A side panel the page area's full height, the save button at its foot;
// the note that shows with the first character moves nothing.
TEST_F(StorePageTest, TheAccountDialogFillsThePageAreaWithSaveAtItsFoot) {
    tapOn(page->addTile()->findChild<TapArea*>());
    ASSERT_TRUE(dialog());
    const QRect area = pixels::boxIn(root.get(), page);
    const QRect panel = pixels::boxIn(root.get(), dialog());
    EXPECT_EQ(panel.top(), area.top());
    EXPECT_EQ(panel.height(), area.height());
    EXPECT_EQ(panel.right(), area.right());
    const QRect save = pixels::boxIn(root.get(), dialog()->saveButton());
    // Both bottoms are last pixels inside their boxes, so their difference is the margin itself;
    // one pixel is allowed for rounding.
    EXPECT_LE(panel.bottom() - save.bottom(), su::hi(20) + 1);
    QTest::keyClicks(dialog()->passwordInput(), "a");
    settle();
    ASSERT_TRUE(dialog()->note()->isVisible());
    EXPECT_EQ(pixels::boxIn(root.get(), dialog()), panel);
}

// The cases sit on both sides of the masking limit: eight characters become 123****8, seven are
// shown whole. The joined date loses its time of day, and a value as short as "2024" passes
// unchanged. A missing field gives an empty text without its label.
TEST_F(StorePageTest, ThePhoneIsMaskedFromEightCharactersOnAndTheJoinedDateIsCut) {
    struct Case {
        Json partner;
        QString phone, joined;
    };
    const QList<Case> cases{
        {{{"mobile", "13812345678"}, {"create_time", "2024-03-01 08:30:00"}}, "电话：138****5678", "加入时间：2024-03-01"},
        {{{"mobile", "12345678"}}, "电话：123****8", ""},
        {{{"mobile", "1234567"}, {"create_time", "2024"}}, "电话：1234567", "加入时间：2024"},
        {Json::object(), "", ""},
    };
    for (const Case& c : cases) {
        service->script("storeDetails", withEntry({{"data", {{"partner", c.partner}, {"prepare", Json::object()}}}}));
        reload();
        // Missing values keep their places in the list, so the phone is at 1 and the joined date
        // at 4 in all four cases.
        const QStringList shown = page->infoTexts();
        EXPECT_EQ(shown.at(1), c.phone) << c.partner.dump();
        EXPECT_EQ(shown.at(4), c.joined) << c.partner.dump();
    }
}

// The add tile counts as a tile and goes away at two accounts: none gives 1 tile, one gives 2, and
// two again give 2, now without the add tile. A null list counts as empty.
TEST_F(StorePageTest, TilesFollowTheAccountCount) {
    struct Case {
        Json accounts;
        int tiles;
        bool addTile;
    };
    const Json one = {{"id", 1}, {"mobile", "13600001111"}, {"name", "甲"}};
    // The two-account case repeats the same account, so tiles follow the length of the list, not
    // the number of different ids.
    for (const Case& c : {Case{Json::array(), 1, true}, Case{Json::array({one}), 2, true},
                          Case{Json::array({one, one}), 2, false}, Case{nullptr, 1, true}}) {
        service->script("storeDetails", withEntry({{"data", {{"partner", {{"partner_name", "店"}}},
                                                             {"prepare", {{"data", c.accounts}}}}}}));
        reload();
        EXPECT_EQ(page->tiles().size(), c.tiles) << c.accounts.dump();
        EXPECT_EQ(page->addTile() != nullptr, c.addTile) << c.accounts.dump();
        // The limit text comes with the reply; these replies carry none, so the line stays empty
        // although the limit of two still holds.
        EXPECT_EQ(page->subheadText(), "");
    }
}

// Without a role the name loses the label and colon seen in "店长：王丽". The three missing values
// leave empty strings, not a shorter list.
TEST_F(StorePageTest, APartnerWithoutRoleOrTimeShowsTheNameAloneAndNoJoinedText) {
    service->script("storeDetails", withEntry({{"data", {{"partner", {{"name", "王丽"}, {"mobile", "1234567"}}},
                                                         {"prepare", Json::object()}}}}));
    reload();
    EXPECT_EQ(page->infoTexts(), (QStringList{"王丽", "电话：1234567", "", "", ""}));
}

// The page already shows a store from its first load, so the empty name proves that a failed
// reload clears the old data. The one tile left matches the count for a store without accounts.
TEST_F(StorePageTest, AnErrorLeavesThePageEmpty) {
    service->script("storeDetails", withEntry({{"errno", 3}, {"errMsg", "无权查看"}}));
    reload();
    EXPECT_EQ(page->storeName(), "");
    EXPECT_EQ(page->tiles().size(), 1);
    EXPECT_TRUE(toastTexts().isEmpty());
}

// Each case fails at a known check. The first has a bad password too, yet gets the phone's
// message, so the phone is checked first. "abc12" is refused for its length, while "abc12.x" is
// long enough and is refused for the dot. The last case guards the end of the match: in a regular
// expression a plain $ also matches before a final newline, so it would let "abc123\n" through.
TEST_F(StorePageTest, AddModeChecksInOrderAndSendsNothingWhenRefused) {
    struct Case {
        QString phone, password, message;
    };
    const QList<Case> cases{
        {"", "abc", "请输入手机号"},
        {"12812345678", "abc123", "请输入正确的手机号"},
        {"13812345678", "abc12", "密码长度至少6位字符"},
        {"13812345678", "abc12.x", "请检查密码是否正确"},
        {"13812345678", "密码abcdef", "请检查密码是否正确"},
        {"13812345678", "abc123\n", "请检查密码是否正确"},
    };
    tapOn(page->addTile()->findChild<TapArea*>());
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->findChild<QLabel*>("dialogTitle")->text(), "添加备课账号");
    EXPECT_EQ(dialog()->passwordInput()->text(), "");
    EXPECT_EQ(dialog()->passwordInput()->echoMode(), QLineEdit::Password);
    for (const Case& c : cases) {
        retype(dialog()->phoneInput(), c.phone);
        retype(dialog()->passwordInput(), c.password);
        tapOn(dialog()->saveButton());
        EXPECT_EQ(toastTexts(), QStringList{c.message}) << c.phone.toStdString() << " " << c.password.toStdString();
        EXPECT_EQ(toastKinds(), QList<CustomToast::Kind>{CustomToast::Kind::error});
        ASSERT_TRUE(dialog());
        // What was typed stays for the next try.
        EXPECT_EQ(dialog()->phoneInput()->text(), c.phone);
        // The next round expects exactly one toast, so this one must be gone before it starts.
        dismissToasts();
    }
    // Checked once after the loop, so it covers all six refusals.
    EXPECT_TRUE(service->requestsFor("prepareAdd").isEmpty());
}

TEST_F(StorePageTest, AddingSendsIdZeroThenReloadsAndCloses) {
    tapOn(page->addTile()->findChild<TapArea*>());
    QTest::keyClicks(dialog()->phoneInput(), "13900001234");
    QTest::keyClicks(dialog()->passwordInput(), "abc123");
    screenshot::save(root.get(), QStringLiteral("store_account_dialog_1920x1080"));
    tapOn(dialog()->saveButton());
    // The waits must keep this order: the reload starts only after the save has succeeded, so
    // waiting for "storeDetails" first could return before it had begun.
    waitIdle("prepareAdd");
    waitIdle("storeDetails");
    const auto sent = service->requestsFor("prepareAdd");
    ASSERT_EQ(sent.size(), 1);
    // An id of 0 asks for a new account; an edit sends the account's own id. Comparing the dumped
    // text fixes the order of the keys as well as their values.
    EXPECT_EQ(sent.front().param.dump(), R"({"mobile":"13900001234","password":"abc123","id":0})");
    EXPECT_EQ(toastTexts(), QStringList{"新增成功"});
    EXPECT_FALSE(dialog());
    // The service double keeps the added account, so the reload brings two, the limit, and the add
    // tile disappears.
    EXPECT_EQ(page->tiles().size(), 2);
    EXPECT_FALSE(page->addTile());
}

// In edit mode the phone is a plain text, shown unmasked, and the input is still there but hidden.
// The save therefore takes the number from the account and only the password from the form.
TEST_F(StorePageTest, EditModeSendsTheAccountsOwnIdAndPhoneWithoutCheckingIt) {
    tapOn(page->editIcons().front());
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->findChild<QLabel*>("dialogTitle")->text(), "修改备课账号");
    ASSERT_TRUE(dialog()->phoneText());
    EXPECT_EQ(dialog()->phoneText()->text(), "13600001111");
    EXPECT_FALSE(dialog()->phoneInput()->isVisible());
    EXPECT_EQ(dialog()->passwordInput()->text(), "");
    QTest::keyClicks(dialog()->passwordInput(), "New2024x");
    tapOn(dialog()->saveButton());
    waitIdle("prepareAdd");
    waitIdle("storeDetails");
    const auto sent = service->requestsFor("prepareAdd");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().param.dump(), R"({"mobile":"13600001111","password":"New2024x","id":201})");
    EXPECT_EQ(toastTexts(), QStringList{"修改成功"});
    EXPECT_FALSE(dialog());
    // One request from opening the page and one from the reload after the save.
    EXPECT_EQ(service->requestsFor("storeDetails").size(), 2);
}

// The add dialog taken away while its save is out, and an edit opened: the
// late success toasts and reloads, and leaves the edit dialog open.
TEST_F(StorePageTest, ALateSaveLeavesTheDialogOpenedAfterIt) {
    tapOn(page->addTile()->findChild<TapArea*>());
    QTest::keyClicks(dialog()->phoneInput(), "13900001234");
    QTest::keyClicks(dialog()->passwordInput(), "abc123");
    // The reply must still be out while the first dialog is closed, the second opened and its
    // password typed; an immediate reply would close the first dialog and leave nothing to test.
    service->script("prepareAdd", delayed(400));
    tapOn(dialog()->saveButton());
    // The panel stands at the right edge of the page, so a point 200 pixels from the left is
    // outside it and closes it.
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, page->mapTo(root.get(), QPoint(200, 500)));
    settle();
    ASSERT_FALSE(dialog());
    tapOn(page->editIcons().front());
    ASSERT_TRUE(dialog());
    QTest::keyClicks(dialog()->passwordInput(), "New2024x");
    waitIdle("prepareAdd");
    waitIdle("storeDetails");
    EXPECT_EQ(toastTexts(), QStringList{"新增成功"});
    ASSERT_TRUE(dialog()) << "the late save closed the dialog opened after it";
    EXPECT_EQ(dialog()->passwordInput()->text(), "New2024x");
    dismissToasts();
    tapOn(dialog()->backArrow());
    settle();
    EXPECT_FALSE(dialog());
}

TEST_F(StorePageTest, AnErrorOfTheSaveKeepsTheDialogOpenWithoutAMessage) {
    // The reply does carry a message, so the empty toast list below shows that the page keeps
    // quiet about it, not that there was nothing to say.
    service->script("prepareAdd", withEntry({{"errno", 9}, {"errMsg", "手机号已被使用"}}));
    tapOn(page->addTile()->findChild<TapArea*>());
    QTest::keyClicks(dialog()->phoneInput(), "13900001234");
    QTest::keyClicks(dialog()->passwordInput(), "abc123");
    tapOn(dialog()->saveButton());
    waitIdle("prepareAdd");
    EXPECT_TRUE(dialog());
    EXPECT_TRUE(toastTexts().isEmpty());
}

// Keeping the pointer is fine here because the dialog stays open to the end of the test.
TEST_F(StorePageTest, DialogInputsLimitsNoteAndFocusBorders) {
    tapOn(page->addTile()->findChild<TapArea*>());
    auto* d = dialog();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->note()->isVisible());
    // A widget gets keyboard focus only in an active window, and the focus borders depend on it.
    root->activateWindow();
    QTest::qWaitForWindowActive(root.get());
    d->phoneInput()->setFocus();
    settle();
    // Twelve digits are typed and the last is dropped, as the phone input stops at eleven.
    QTest::keyClicks(d->phoneInput(), "139000012345");
    EXPECT_EQ(d->phoneInput()->text(), "13900001234");
    EXPECT_TRUE(d->phoneHasFocusBorder());
    d->passwordInput()->setFocus();
    settle();
    QTest::keyClick(d->passwordInput(), 'a');
    EXPECT_TRUE(d->note()->isVisible());
    // With the "a" typed above this makes 21 characters, of which the input keeps 20.
    QTest::keyClicks(d->passwordInput(), QString(20, 'a'));
    EXPECT_EQ(d->passwordInput()->text().size(), 20);
    EXPECT_TRUE(d->passwordHasFocusBorder());
    EXPECT_FALSE(d->phoneHasFocusBorder());
    d->passwordInput()->clear();
    EXPECT_FALSE(d->note()->isVisible());
}

// The dialog does no checking of its own: an empty form still reaches the callback, and refusing
// it is left to whoever passed that callback. Had the callback not run, got would be an empty
// list, which differs from a list of two empty texts.
TEST_F(StorePageTest, AddModeEmptySaveHandsTwoEmptyTexts) {
    QStringList got;
    AddLessonPreparationAccountDialog d(QString(), false, {}, [&](const QString& m, const QString& p) { got = {m, p}; });
    d.show();
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    EXPECT_EQ(got, (QStringList{"", ""}));
}

TEST_F(StorePageTest, TappingOutsideClosesTheDialogAndATileOpensAFreshOne) {
    tapOn(page->addTile()->findChild<TapArea*>());
    QTest::keyClicks(dialog()->phoneInput(), "139");
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, page->mapTo(root.get(), QPoint(200, 500)));
    settle();
    EXPECT_FALSE(dialog());
    // The controller must drop its handle too, not just lose the widget, however the dialog was
    // closed.
    EXPECT_TRUE(page->controller()->accountDialogEntry.isNull());
    tapOn(page->addTile()->findChild<TapArea*>());
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->phoneInput()->text(), "");
    tapOn(dialog()->backArrow());
    EXPECT_FALSE(dialog());
}

TEST_F(StorePageTest, TakingThePageDownClosesTheDialogAndKeepsTheController) {
    tapOn(page->addTile()->findChild<TapArea*>());
    ASSERT_TRUE(dialog());
    // A QPointer turns null if its object is deleted, so it can tell after the page is gone
    // whether the controller went with it.
    QPointer<StoreController> controller = page->controller();
    delete page;
    page = nullptr;
    settle();
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(controller);
    EXPECT_EQ(registry().find<StoreController>(), controller.data());
    // A page made again takes that controller and starts with no dialog open;
    // the reload on showing is the home window's.
    const auto before = service->requestsFor("storeDetails").size();
    openPage();
    EXPECT_EQ(page->controller(), controller.data());
    EXPECT_EQ(service->requestsFor("storeDetails").size(), before);
    // The name is there without a new request, so it comes from the data the controller kept.
    EXPECT_EQ(page->storeName(), "Brellin书房·杭州滨江店");
    EXPECT_FALSE(page->controller()->accountDialogEntry.mounted());
}

TEST_F(StorePageTest, NoPasswordReachesTheOutput) {
    // The capture starts after the fixture's first load, so the reload is needed to have the
    // stored password come in again while output is watched.
    StdoutCapture out;
    reload();
    tapOn(page->editIcons().front());
    typeText(dialog()->passwordInput(), "New2024x");
    tapOn(dialog()->saveButton());
    waitIdle("prepareAdd");
    waitIdle("storeDetails");
    const QString text = out.text();
    // Makes sure the typed password was really sent; without that, its absence from the output
    // would prove nothing.
    ASSERT_EQ(service->requestsFor("prepareAdd").size(), 1);
    // The lines were written, with the secrets masked.
    EXPECT_TRUE(text.contains("接口数据：")) << text.toStdString();
    EXPECT_FALSE(text.contains("Wl202301")) << text.toStdString();
    EXPECT_FALSE(text.contains("New2024x")) << text.toStdString();
}


TEST_F(StorePageTest, FollowsAChangeOfTheScreenUnits) {
    ASSERT_EQ(page->tiles().size(), 2);
    EXPECT_EQ(page->tiles().first()->size(), QSize(153, 72));
    const QStringList texts = page->infoTexts();

    // Only the units change, not the window. They halve, so a tile of 153 by 72 becomes 77 by 36,
    // with 76.5 rounded up.
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    ASSERT_EQ(page->tiles().size(), 2);
    EXPECT_EQ(page->tiles().first()->size(), QSize(77, 36));
    EXPECT_EQ(page->addTile()->size(), QSize(77, 36));
    // The same store, drawn at half the size.
    EXPECT_EQ(page->storeName(), "Brellin书房·杭州滨江店");
    EXPECT_EQ(page->infoTexts(), texts);
    QLabel* name = nullptr;
    // Hidden labels of the same name are passed over, so the font is read from one that is on
    // show.
    for (QLabel* l : page->findChildren<QLabel*>(QStringLiteral("storeName")))
        if (!l->isHidden()) name = l;
    ASSERT_TRUE(name);
    EXPECT_EQ(name->font().pixelSize(), 12);
    // ScreenUtil is one shared instance, so the full-size units are put back for whatever runs
    // next.
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
}

TEST_F(StorePageTest, TheAccountDialogFollowsAChangeOfTheScreenUnits) {
    tapOn(page->addTile()->findChild<TapArea*>());
    ASSERT_TRUE(dialog());
    QTest::keyClicks(dialog()->phoneInput(), "13900001234");
    QTest::keyClicks(dialog()->passwordInput(), "abc123");
    settle();
    EXPECT_EQ(dialog()->width(), 410);
    EXPECT_EQ(dialog()->phoneInput()->size(), QSize(250, 40));
    // The note stands under the password input, 122 w from the panel's edge.
    EXPECT_EQ(dialog()->note()->x(), 122);

    // With the units halved, 410 becomes 205, the 250 by 40 input becomes 125 by 20, and the note
    // moves from 122 to 61. The typed text has to survive this, whether the widgets are resized or
    // made again.
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    EXPECT_EQ(dialog()->width(), 205);
    EXPECT_EQ(dialog()->phoneInput()->size(), QSize(125, 20));
    EXPECT_EQ(dialog()->passwordInput()->size(), QSize(125, 20));
    EXPECT_EQ(dialog()->saveButton()->width(), 65);
    EXPECT_EQ(dialog()->note()->x(), 61);
    // What was typed stays, and is what a save sends.
    EXPECT_EQ(dialog()->phoneInput()->text(), "13900001234");
    tapOn(dialog()->saveButton());
    waitIdle("prepareAdd");
    const auto sent = service->requestsFor("prepareAdd");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().param.dump(), R"({"mobile":"13900001234","password":"abc123","id":0})");
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
}

}  // namespace
