#pragma once
// The class board's state: today's counts, the signed and the to-be-signed
// members with their live status, one member's class detail, and each
// member's own print requests; signs members in and out, prints and
// deletes requests, and refreshes the live status every minute.
//
// Print requests are kept per member: two cards' panels never show, print
// or report each other's requests. Of the requests handed to the print
// dialog, those whose documents went into the job are reported once it is
// done, whatever the list holds by then; one whose document could not be
// read stays open.
// Reports wait for one another, the top bar's too, so none is lost while
// another is answered. Failures on the way to the service are silent; the
// service's own error maps are shown.

#include "common/widget/opening.h"
#include "common/widget/overlay_entry.h"
#include "core/base/json.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/member_sign_detail_model.h"
#include "data/model/member_sign_list_model.h"

#include <QCoroFwd>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class LatestCall;

class CourseDetailController : public Controller {
    Q_OBJECT
public:
    using Statistic = model::member_sign_list_model::Statistic;
    using Sign = model::member_sign_list_model::Sign;
    using SignPtr = model::Ptr<Sign>;
    using CacheData = model::member_sign_list_model::CacheData;
    using MemberPrint = model::member_sign_list_model::MemberPrint;
    using Member = model::member_sign_detail_model::Member;
    using Enroll = model::member_sign_detail_model::Enroll;
    using Learn = model::member_sign_detail_model::Learn;
    using SignDetail = model::member_sign_detail_model::SignDetail;

    static constexpr int kRefreshIntervalMs = 60 * 1000;
    static inline const QString kChooseText = QStringLiteral("请选择选项");

    explicit CourseDetailController(QObject* parent = nullptr);
    ~CourseDetailController() override;
    void onInit() override;
    void onClose() override;

    Observable<Statistic> statistic;
    ObservableList<SignPtr> signList;
    ObservableList<SignPtr> noSignList;
    ObservableList<CacheData> cacheDataList;
    // The order the detail dialog steps through: signed members, then the
    // others. The dialog reads it at each step, so a reload shows there.
    ObservableList<model::OptInt> memberIdList;
    Observable<bool> hasPrevious{true};
    Observable<bool> hasNext{true};
    Observable<Member> member;
    Observable<qint64> mistakeCount{0};
    Observable<QString> totalMinutes;
    ObservableList<Enroll> enrollList;
    ObservableList<Learn> learnList;
    ObservableList<SignDetail> signDetailList;
    Observable<qint64> highlightMemberId{-1};
    int flashCount = 0;
    QTimer refreshTimer;

    // The print requests of one member (a card without a member id has
    // none); the list lives as long as the controller.
    ObservableList<MemberPrint>& printList(const model::OptInt& memberId);
    // The list of a tag: 0 the signed cards, otherwise the others.
    ObservableList<SignPtr>& listOf(int tag) { return tag == 0 ? signList : noSignList; }

    // The page the failure toasts are shown over.
    void setPageContext(QWidget* page) { _page = page; }

    void getMemberSignList();
    void toSetSignAndNoSignDataStatus();
    void getStatusRefreshList();
    void signInOrSignOut(const SignPtr& sign);
    void getMemberSignDetail(qint64 memberId);
    // The member whose day was last asked for: the one the detail dialog
    // shows, or is about to show while its day loads.
    std::optional<qint64> detailMemberId() const { return _detailMemberId; }
    void getPrintList(const SignPtr& sign, bool isPrintRefresh = false);
    void toPrintNew(const SignPtr& sign, QWidget* context, int tag);
    // `ids`: the request behind each document, in the order of `urls`;
    // `panel`: the print-request panel they were picked in, whose report
    // of them it is.
    void printerToPrintPopup(QWidget* context, const QStringList& urls, const QStringList& names, const SignPtr& sign,
                             int tag, QList<model::OptInt> ids, Opening* panel = nullptr);
    void printCommitAndDelete(const SignPtr& sign, QWidget* dialogContext, int tag);
    void changePrintAll(const SignPtr& sign);
    void judgeIsSelectedPrintAll(const SignPtr& sign);
    // Opens the class detail of the card's member over the page area.
    // `opening` is the dialog's, which it shows and which its own "会员主页"
    // closes.
    void showDetailDialog(QWidget* context, const SignPtr& sign, int tag, Opening* opening,
                          std::function<void()> onBack, std::function<void()> onBackground);
    // The same, kept under the card's key: back closes it, a tap on the
    // background removes it, and both redraw the card's list.
    void showCardDetail(QWidget* context, const SignPtr& sign, int tag);
    // Back from the member information dialog: the member's detail again.
    void backClickCallShow(qint64 memberId, QWidget* context, int tag);
    // Closes every member dialog and each card's panels.
    void closeDialog();
    // Closes the panels and details of every card, and the details reopened
    // from the member information dialog.
    void closeEntries();
    // The print dialog's entry while one is open.
    OverlayEntry printPopupEntry() const { return _printPopup ? _printPopup->entry() : OverlayEntry(); }

    // The openings of each card's print-request panel and class detail,
    // under the card's entry key. A board lists a member once, so the member
    // id tells the cards apart; a detail reopened from the member information
    // dialog takes its member's key while the card's own detail is closed.
    // Each closes by its own opening, never by the key.
    QMap<QString, QPointer<Opening>> printPanels;
    QMap<QString, QPointer<Opening>> details;
    bool isPrintPanelShown(const QString& key) const { return Opening::isOpen(printPanels.value(key)); }
    bool isDetailShown(const QString& key) const { return Opening::isOpen(details.value(key)); }
    static QString entryKey(const SignPtr& sign);

    // The study-time text of the detail: "1.30" -> 1小时30分钟.
    static QString studyTimeText(const QString& totalMinutes);
    // The file name handed to the print dialog.
    static QString printFileName(const QString& name);

private:
    std::optional<qint64> _detailMemberId;
    struct PrintLoad {
        qint64 memberId;
        bool isPrintRefresh;
        quint64 ticket;
    };
    struct Commit {
        QList<qint64> ids;
        int status;
        SignPtr sign;
        int tag;
        QPointer<QWidget> context;
        // What the report is made for: its answer is told over `context`
        // while this is open, and over the board or the window once it has
        // ended; nothing of it runs once the window's session took it.
        QPointer<Opening> opening;
    };

    void showFailure(const Json& outcome);
    void applyBoard(const Json& outcome);
    void applyDetail(const Json& outcome);
    void toCommitPrint(QWidget* context, const SignPtr& sign, int tag, QList<qint64> ids, Opening* panel);
    // The card's print panel, or, without one, an opening as long as the board's.
    Opening* commitOpening(Opening* panel);
    QCoro::Task<void> runPrintLoads();
    QCoro::Task<void> sendCommit(Commit commit);
    // Reports on their way: the same one again (a double tap on "删除") is
    // not sent twice.
    QSet<QString> _commitsOut;

    QPointer<QWidget> _page;
    LatestCall* _boardCall;
    LatestCall* _detailCall;
    QHash<qint64, std::shared_ptr<ObservableList<MemberPrint>>> _printLists;
    QHash<qint64, quint64> _printTickets;
    quint64 _nextTicket = 0;
    std::deque<PrintLoad> _printLoads;
    bool _printLoading = false;
    QPointer<Opening> _printPopup;
};
