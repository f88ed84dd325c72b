#pragma once

#include "calendarsync/calendareventstore.h"
#include "calendarsync/shifteventstorage.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <memory>
#include <optional>

namespace kv {

class AuthorizationProtocol;
struct JobDTO;
struct ShiftDTO;

/** Everything of the newer calendar sync that touches the device calendar and the user's preference. */
class ShiftsCalendarEventBuilderProtocol {
public:
    virtual ~ShiftsCalendarEventBuilderProtocol();

    /** The user's on/off preference ("<user id>|calSyncEnabled"); false when never set. */
    [[nodiscard]] virtual bool isCalSyncEnabled() = 0;
    /** The event for the shift (the remembered one when it still exists); none when the shift has no times. */
    [[nodiscard]] virtual std::optional<CalendarEvent> createEvent(
        const ShiftDTO &shift, const std::optional<ShiftEventInfoModel> &eventInfo, const JobDTO *job)
        = 0;
    /** The event with that identifier, only when it starts after the current minute at the store. */
    [[nodiscard]] virtual std::optional<CalendarEvent> findOutdatedEvent(const QString &identifier) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> requestAccess() = 0;
    virtual void saveAccess(bool value) = 0;
    [[nodiscard]] virtual std::optional<CalendarEvent> event(const QString &identifier) = 0;
    virtual bool save(CalendarEvent &event) = 0;
    /** Removal errors are ignored. */
    virtual void remove(const CalendarEvent &event) = 0;
};

/** The builder over the device calendar, the session and the standard defaults. */
class ShiftsCalendarEventBuilder final : public ShiftsCalendarEventBuilderProtocol {
public:
    ShiftsCalendarEventBuilder(std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<CalendarEventStore> store);
    ~ShiftsCalendarEventBuilder() override;

    [[nodiscard]] bool isCalSyncEnabled() override;
    [[nodiscard]] std::optional<CalendarEvent> createEvent(
        const ShiftDTO &shift, const std::optional<ShiftEventInfoModel> &eventInfo, const JobDTO *job) override;
    [[nodiscard]] std::optional<CalendarEvent> findOutdatedEvent(const QString &identifier) override;
    [[nodiscard]] QCoro::Task<bool> requestAccess() override;
    void saveAccess(bool value) override;
    [[nodiscard]] std::optional<CalendarEvent> event(const QString &identifier) override;
    bool save(CalendarEvent &event) override;
    void remove(const CalendarEvent &event) override;

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<CalendarEventStore> m_store;
};

} // namespace kv
