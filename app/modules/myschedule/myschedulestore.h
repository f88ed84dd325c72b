#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class NotificationCenter;
struct MyScheduleAction;
struct ShiftDTO;
using ShiftDTOPtr = std::shared_ptr<ShiftDTO>;

/** The schedule event bus as its holders see it. */
class MyScheduleStoreProtocol {
public:
    using Listener = std::function<void(const MyScheduleAction &)>;

    virtual ~MyScheduleStoreProtocol();

    /** The user's own shifts of the range the classic list loaded last. */
    [[nodiscard]] virtual const std::vector<ShiftDTOPtr> &storedShifts() const = 0;
    virtual void setStoredShifts(std::vector<ShiftDTOPtr> shifts) = 0;
    /** Hands the action to every current listener; nothing is kept for later listeners. */
    virtual void send(const MyScheduleAction &action) = 0;
    /**
     * `listener` receives each later action on a later turn of `context`'s thread, in the order
     * sent, while `context` lives; an action still queued when `context` goes is dropped.
     */
    virtual QMetaObject::Connection subscribe(const QObject *context, Listener listener) = 0;
};

/**
 * The one schedule event bus of the run: the list, the day details, the action flows and the
 * coordinator tell each other about selections, reloads and deep links through it. It forgets
 * the stored shifts when a user signs in or out and when the store changes, so no user or store
 * ever sees another's shifts.
 */
class MyScheduleStore : public QObject, public MyScheduleStoreProtocol {
    Q_OBJECT
    Q_MOC_INCLUDE("myschedule/myscheduleaction.h")

public:
    /** With a centre, the stored shifts are forgotten on sign-in, sign-out and store switch. */
    explicit MyScheduleStore(NotificationCenter *center = nullptr, QObject *parent = nullptr);
    ~MyScheduleStore() override;

    [[nodiscard]] const std::vector<ShiftDTOPtr> &storedShifts() const override { return m_storedShifts; }
    void setStoredShifts(std::vector<ShiftDTOPtr> shifts) override { m_storedShifts = std::move(shifts); }
    void send(const MyScheduleAction &action) override;
    QMetaObject::Connection subscribe(const QObject *context, Listener listener) override;
    /** Drops what belongs to the user and store of the session that ended. */
    void forgetUserData();

Q_SIGNALS:
    void actionSent(const kv::MyScheduleAction &action);

private:
    std::vector<ShiftDTOPtr> m_storedShifts;
};

} // namespace kv
