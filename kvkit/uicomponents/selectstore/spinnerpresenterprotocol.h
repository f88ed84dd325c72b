#pragma once

#include <QObject>
#include <qqmlregistration.h>

namespace kv {

/** The activity-indicator service of the declarative screens; the app implements it. */
class SpinnerPresenterProtocol : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app provides the spinner service")

public:
    ~SpinnerPresenterProtocol() override;

    /** Shows the indicator over the top-most screen and gives that screen back (none when there is none). */
    virtual QObject *addActivityIndicator() = 0;
    /** Removes the indicator from that screen, or from the top-most one when none is given. */
    virtual void removeActivityIndicator(QObject *from) = 0;
    virtual void removeActivityIndicator() = 0;

protected:
    explicit SpinnerPresenterProtocol(QObject *parent = nullptr);
};

} // namespace kv
