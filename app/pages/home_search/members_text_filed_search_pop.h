#pragma once
// A text input with a result menu anchored under it. Every change of the
// text asks the owner to search; the owner answers (maybe never) with the
// number of results it now holds, and the menu lists them with the typed
// text highlighted in each row. A press on a row picks it.

#include "common/app_colors.h"
#include "common/design_units.h"
#include "core/state/observable.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AnchoredPopMenu;
class FocusNode;
class InputTextField;
class TextEditingController;

class MembersTextFiledSearchPop : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 30;
    static constexpr design::W kIconWidth{14};
    static constexpr design::H kIconHeight{14};
    static constexpr design::H kMenuMaxHeight{300};
    static constexpr design::H kRowHeight{36};
    static constexpr design::W kRowPaddingX{10};
    static constexpr design::H kNoneHeight{30};
    static constexpr design::Sp kNoneFontSize{14};
    static constexpr QRgb kNoneColor = AppColors::kMainText;
    static constexpr QRgb kFieldBackground = 0xFFFFFFFF;
    static inline const QString kSearchIcon = QStringLiteral("assets/images/icon_search.png");
    static inline const QString kNoneText = QStringLiteral("无");

    // Completes a search with the number of results, or none; may never be called.
    using SearchDone = std::function<void(std::optional<int>)>;

    struct Args {
        std::function<void(int)> onSelect;
        QString hintText;
        int itemCount = 0;                    // results the owner holds when the field is made
        std::function<QString(int)> itemText;
        double fieldWidth = 0;                // logical pixels: input and menu
        std::function<void(const QString&, SearchDone)> onSearch;
    };

    explicit MembersTextFiledSearchPop(Args args, QWidget* parent = nullptr);
    ~MembersTextFiledSearchPop() override;

    // The owner lays the field out again; the text, count and menu stay.
    void setArgs(Args args);

    // Sets the result count; an empty input counts none.
    void refreshList(std::optional<int> count);

    int resultCount() const { return _count.value(); }
    QString text() const;
    InputTextField* input() const { return _input; }
    AnchoredPopMenu* menu() const { return _menu; }
    bool isMenuShowing() const;
    // The rows shown in the open menu (empty while closed or when it shows
    // no rows), and whether it shows the "无" line.
    QList<QWidget*> resultRows() const;
    bool showsNone() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextChanged(const QString& text);
    void onFocusChanged(bool focused);
    void fillMenu();
    void fillColumn(QWidget* column);
    QWidget* buildMenu();
    QSize menuBoxSize() const;
    void pick(int row);
    void applyWidth();

    Args _args;
    TextEditingController* _text;
    FocusNode* _focus;
    InputTextField* _input;
    AnchoredPopMenu* _menu;
    Observable<int> _count{0};
    int _contentHeight = 0;
    bool _focusedByPress = false;
};
