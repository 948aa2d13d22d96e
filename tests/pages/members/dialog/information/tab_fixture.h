#pragma once
// A record tab opened alone in a host of the information panel's page
// size, against the in-process service double, with the member list
// loaded (the tabs read the staff from it).

#include "pages/members/members_controller.h"
#include "pages/members/member_page_fixture.h"

#include <QVBoxLayout>

using DJson = ServiceDouble::Json;

class TabTest : public MemberPageTest {
protected:
    // The panel is 1270 w wide; its tabs get what the head leaves.
    static constexpr QSize kTabSize{1270, 720};

    void SetUp() override {
        MemberPageTest::SetUp();
        host = new QWidget(root.get());
        host->setGeometry(QRect(QPoint(100, 200), kTabSize));
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        // White like the panel; a style sheet would cascade into the tab.
        host->setAutoFillBackground(true);
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, Qt::white);
        host->setPalette(palette);
        host->show();
        MemberDialogManager::instance().setContext(host);
        registry().put<MembersController>();
        waitIdle("memberList");
    }
    void TearDown() override {
        waitIdle();
        MemberDialogManager::instance().dismissAllMemberDialog();
        settle();
        MemberPageTest::TearDown();
    }
    template <class T>
    T* show(T* page) {
        host->layout()->addWidget(page);
        page->show();
        settle();
        return page;
    }
    static model::Ptr<model::members::Members> member(const char* json) {
        return std::make_shared<model::members::Members>(model::members::Members::fromJson(DJson::parse(json)));
    }
    int sent(const char* func) const { return int(service->requestsFor(func).size()); }
    DJson lastParam(const char* func) const { return service->requestsFor(func).last().param; }
    static ServiceDouble::Scripted refusal() { return withEntry(DJson{{"errno", 1}, {"errMsg", "服务繁忙"}}); }

    QWidget* host = nullptr;
};
