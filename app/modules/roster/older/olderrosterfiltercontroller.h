#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "models/shift.h"

#include <functional>
#include <optional>
#include <vector>

namespace kv {

/**
 * The older roster's filter page: a draft of one day part (0 = all) and the schedules shown, at least one.
 * Cancel drops the draft; Done hands the chosen day part's id and the schedules on back to the roster,
 * which keeps them.
 */
class OlderRosterFilterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older roster opens its filter")

    Q_PROPERTY(QStringList filterDayParts READ filterDayParts NOTIFY filterChanged)
    Q_PROPERTY(int filterDayPartIndex READ filterDayPartIndex NOTIFY filterChanged)
    Q_PROPERTY(QStringList filterRoles READ filterRoles NOTIFY filterChanged)
    Q_PROPERTY(QList<bool> filterRolesOn READ filterRolesOn NOTIFY filterChanged)
    Q_PROPERTY(bool filterShown READ filterShown NOTIFY filterChanged)

public:
    /** The store's day parts and its schedules, as they are when asked. */
    struct Sources {
        std::function<std::vector<older::ClientShift>()> dayParts;
        std::function<std::vector<QString>()> roleNames;
    };

    explicit OlderRosterFilterController(Sources sources, QObject *parent = nullptr);
    ~OlderRosterFilterController() override;

    /** Opens on the stored choice; every schedule is on when none of the stored ones is left. */
    void begin(const std::optional<QStringList> &storedDayPartIds, const std::optional<QStringList> &storedRoleNames);

    /** "All Day Parts", then the store's day parts. */
    [[nodiscard]] QStringList filterDayParts() const;
    [[nodiscard]] int filterDayPartIndex() const { return m_draftDayPart; }
    [[nodiscard]] QStringList filterRoles() const;
    [[nodiscard]] QList<bool> filterRolesOn() const { return m_draftRolesOn; }
    [[nodiscard]] bool filterShown() const { return m_shown; }

    /** Cancel: the filter closes and the stored choice stays. */
    Q_INVOKABLE void closeFilter();
    Q_INVOKABLE void chooseFilterDayPart(int row);
    /** Turns a schedule on or off; the last schedule on stays on. */
    Q_INVOKABLE void setFilterRole(int row, bool on);
    /** Done: the filter closes and hands its choice back. */
    Q_INVOKABLE void applyFilter();

Q_SIGNALS:
    void filterChanged();
    /** Done's choice: the chosen day part's id (none for all of them) and the schedules on. */
    void applied(const QStringList &dayPartIds, const QStringList &roleNames);

private:
    Sources m_sources;
    bool m_shown = false;
    int m_draftDayPart = 0;
    QList<bool> m_draftRolesOn;
};

} // namespace kv
