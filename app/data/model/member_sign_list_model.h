#pragma once
// Today's class board of a store: the counts, the members signed in and those
// still to sign in ("memberSignList"), each member's live status at a study
// computer ("memberSignRefresh") and one member's print requests
// ("memberSignPrintList"). Every key is read tolerantly: a value of the wrong
// kind leaves its field empty and decoding never fails.

#include "data/model/decode.h"

namespace model::member_sign_list_model {

// A default-made record is the empty one.
struct Statistic {
    OptInt enrollCount;  // today's bookings
    OptInt signCount;    // members signed in
    OptInt memberCount;  // all members

    static Statistic fromJson(const Json& json);
    Json toJson() const;
};

// One member's live status at a study computer.
struct CacheData {
    OptInt memberId;
    OptInt print;  // 1: print requests are waiting
    OptInt login;  // 1: at a computer
    OptText page;
    OptText content;     // status of a member signed in
    OptInt timeDiff;     // minutes of the current stay
    OptInt timeDiffAll;  // minutes in all
    OptText contentAll;  // status of a member signed out
    OptInt type;         // 2: on a page that is not a study page

    static CacheData fromJson(const Json& json);
    Json toJson() const;
};

// One member on today's board. Made with designated initialisers, any of
// which may be left out: `Sign{.memberId = 7}`.
struct Sign {
    OptInt memberId;
    OptText name;
    OptInt trial;  // 1 marks a trial member
    OptInt partnerId;
    OptText classDate;
    OptText signInTime;
    OptText signOutTime;
    OptInt isSign;  // 1: signed in and not yet signed out
    OptInt enroll;  // 1: booked the class
    OptText enrollTime;

    // View state of the board; never read from or written to JSON.
    Ptr<CacheData> cacheData;  // the live status with the same member id
    AnchorKey printKey;        // the print-request pop-up's anchor (the print icon)
    bool isSelectAll = true;   // the pop-up's select-all state

    static Sign fromJson(const Json& json);
    Json toJson() const;
};

// One print request of a member.
struct MemberPrint {
    OptText member;  // the member's name
    OptInt memberId;
    OptInt id;  // sent back when the print is committed
    OptText name;  // document name
    OptInt lessonId;
    OptText type;
    OptText subject;
    OptText time;
    OptInt status;
    OptText pdf;  // address of the document

    // View state of the board.
    bool isSelected = false;

    static MemberPrint fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace model::member_sign_list_model
