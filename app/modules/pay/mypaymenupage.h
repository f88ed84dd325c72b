#pragma once

#include "uicore/modules/asyncmodulemastervc.h"

#include <QObject>
#include <qqmlregistration.h>

namespace kv {

/**
 * The side menu's My Pay page: a notice that the page is still to come; it loads nothing. A collection
 * master, as the roster list is: its pull (and a store switch) runs the master's refresh.
 */
class MyPayMenuPage : public kv::AsyncModuleMasterColectionVC {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the side menu makes the My Pay page")

    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    explicit MyPayMenuPage(QObject *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return m_busy; }
    /** Pull to refresh: the master's refresh, in which the indicator comes and goes; nothing is requested. */
    Q_INVOKABLE void refresh() { refreshControlAction(); }

Q_SIGNALS:
    void busyChanged();

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;

private:
    bool m_busy = false;
};

} // namespace kv
