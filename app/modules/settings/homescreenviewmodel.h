#pragma once

#include "settingschoicerow.h"

#include "uicore/lists/gadgetlistmodel.h"

#include "uicomponents/scene/viewcontroller.h"

#include <QObject>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;

namespace kv {

class SettingsInfoManagerProtocol;
class SettingsStoreProtocol;

/**
 * The Home Screen choice: the menu entries the app may open on after sign-in, the current one marked.
 * A choice is kept for the device under "landingPage" and takes effect at the next sign-in.
 */
class HomeScreenViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the settings coordinator makes the home screen choice")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)

public:
    HomeScreenViewModel(
        std::shared_ptr<SettingsInfoManagerProtocol> manager, SettingsStoreProtocol *store, QObject *parent = nullptr);
    ~HomeScreenViewModel() override;

    [[nodiscard]] QAbstractItemModel *rows();
    [[nodiscard]] const QList<SettingsChoiceRow> &rowItems() const { return m_rows.items(); }

    /** Marks the stored landing page (or the schedule's title when none is stored) among the entries. */
    void setupData();
    /** Makes the entry of that title the landing page. */
    Q_INVOKABLE void select(const QString &title);

protected:
    void viewWillAppear() override { setupData(); }

private:
    void mark(const QString &current);

    std::shared_ptr<SettingsInfoManagerProtocol> m_manager;
    SettingsStoreProtocol *m_store;
    GadgetListModel<SettingsChoiceRow> m_rows;
};

/** The three shift-row layouts, by the key stored for the user. */
class SettingsShiftViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the settings coordinator makes the shift view choice")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)

public:
    /** The stored keys, in the order shown. */
    static constexpr auto jobLocation = u"JobLocationShiftView";
    static constexpr auto scheduleJob = u"ScheduleJobShiftView";
    static constexpr auto scheduleLocation = u"ScheduleLocationShiftView";

    /** Drops the roster data the older screens keep, so their rows are drawn again in the new layout. */
    using PurgeRoster = std::function<void()>;

    SettingsShiftViewModel(std::shared_ptr<SettingsInfoManagerProtocol> manager, PurgeRoster purgeRoster,
        SettingsStoreProtocol *store, QObject *parent = nullptr);
    ~SettingsShiftViewModel() override;

    [[nodiscard]] QAbstractItemModel *rows();
    [[nodiscard]] const QList<SettingsChoiceRow> &rowItems() const { return m_rows.items(); }
    /** The key marked for a stored value: the value when it is one of the three, else the first. */
    [[nodiscard]] static QString shiftViewChoice(const std::optional<QString> &stored);

    void setupData();
    /** Stores the key (also the one already marked), drops the roster data and broadcasts. */
    Q_INVOKABLE void select(const QString &key);

protected:
    void viewWillAppear() override { setupData(); }

private:
    void mark(const QString &key);

    std::shared_ptr<SettingsInfoManagerProtocol> m_manager;
    PurgeRoster m_purgeRoster;
    SettingsStoreProtocol *m_store;
    GadgetListModel<SettingsChoiceRow> m_rows;
};

} // namespace kv
