#pragma once
// The join-class panel's state: the classes offered and the one chosen.
// The service has no list of classes a member can join yet, so the panel
// offers two sample classes; joining sends nothing.

#include "core/base/json.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"

class DtJoinClassDialogController : public Controller {
    Q_OBJECT
public:
    void onInit() override;

    // Each class as a map: "className", "type", "num", "teacher", "classTime".
    ObservableList<Json> classList;
    // The chosen class's position; the first is chosen at opening.
    Observable<int> selectedIndex{0};

    // Closes the member dialogs and goes on to the double-teacher classes
    // through `toClasses` (none: the dialogs only close).
    void toCreateClass(const std::function<void()>& toClasses);
};
