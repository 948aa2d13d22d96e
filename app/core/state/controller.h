#pragma once
// Base of every controller: state that a page or dialog draws from.
// `onInit` runs when the registry takes the controller in, `onClose`
// when the registry lets it go.

#include <QObject>

class Controller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void onInit() {}
    virtual void onClose() {}
};
