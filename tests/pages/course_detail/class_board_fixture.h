#pragma once
// The class board as the home window builds it from its page table, in the
// page area, with the sign list loaded.

#include "pages/course_detail/course_detail_page.h"
#include "pages/home/home_page_table.h"
#include "support/page_test.h"

class ClassBoardTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        openBoard();
    }
    void TearDown() override {
        delete page;
        PageTest::TearDown();
    }
    void openBoard() {
        page = showPage(HomePages::buildAs<CourseDetailPage>(HomePages::kClassBoardMenuId, pageArea()));
        waitIdle("memberSignList");
    }

    CourseDetailPage* page = nullptr;
};
