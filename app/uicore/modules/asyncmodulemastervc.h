#pragma once

#include "uicore/modules/kvmoduleviewcontroller.h"

#include <QString>

#include <optional>

namespace kv {

/**
 * The base of a module master list drawn as a table: the contract of the older master bases (title,
 * first-load pop-ups, activation, side-menu helper) plus the error row of a failed load. A store switch
 * refreshes the list unless a subclass says otherwise.
 */
class AsyncModuleMasterVC : public kv::KVModuleViewController {
    Q_OBJECT
    QML_ELEMENT

    /** The error row above the list ("No Network Connection" over "Pull Down to Refresh"). */
    Q_PROPERTY(bool includeErrorNode READ includeErrorNode NOTIFY errorNodeTransition)

public:
    explicit AsyncModuleMasterVC(QObject *parent = nullptr);
    ~AsyncModuleMasterVC() override;

    /**
     * A load's outcome: its error, or none after a good load. The table switches its error row only when
     * the presence of an error changes; the collection variant lays out on every value.
     */
    void sendModuleLoadDataError(std::optional<QString> error);
    [[nodiscard]] bool includeErrorNode() const { return m_includeErrorNode; }
    [[nodiscard]] const std::optional<QString> &moduleLoadDataError() const { return m_error; }

Q_SIGNALS:
    /** The error row opens or closes (an animated layout pass of the list). */
    void errorNodeTransition();

protected:
    AsyncModuleMasterVC(bool transitionsOnEveryValue, QObject *parent);
    void didStoreChangedNotification(const Notification &notification) override;

private:
    bool m_transitionsOnEveryValue = false;
    bool m_includeErrorNode = false;
    bool m_hadValue = false;
    std::optional<QString> m_error;
};

/** The same base for a master list drawn as a collection (one l in the name, as the screens know it). */
class AsyncModuleMasterColectionVC : public kv::AsyncModuleMasterVC {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AsyncModuleMasterColectionVC(QObject *parent = nullptr);
    ~AsyncModuleMasterColectionVC() override;
};

} // namespace kv
