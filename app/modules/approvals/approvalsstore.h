#pragma once

#include "approvalsdata.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

/** What the approvals module's screens tell each other. */
struct ApprovalsAction {
    enum class Kind {
        /** A time-off request was created (a deep link): the inbox opens it after its next load. */
        timeOffCreated,
        /** The inbox asks for a time-off request's details. */
        openDetails,
        /** A decision succeeded: the inbox reloads. */
        reloadData,
    };
    Kind kind = Kind::reloadData;
    std::int64_t id = 0;
    std::optional<TimeOffApprovalsRequestSetDTO> timeOff;
    std::shared_ptr<const ApprovalsData> approvalsData;

    [[nodiscard]] static ApprovalsAction timeOffCreated(std::int64_t id);
    [[nodiscard]] static ApprovalsAction openDetails(
        TimeOffApprovalsRequestSetDTO timeOff, std::shared_ptr<const ApprovalsData> approvalsData);
    [[nodiscard]] static ApprovalsAction reloadData();
};

/**
 * The approvals module's event bus: actions reach the subscribers present when they are sent (nothing
 * is kept or replayed), always on the main thread.
 */
class ApprovalsStoreProtocol {
public:
    virtual ~ApprovalsStoreProtocol();
    /** `receiver` gets every later action while `context` lives, on the main thread. */
    virtual QMetaObject::Connection subscribe(QObject *context, std::function<void(const ApprovalsAction &)> receiver)
        = 0;
    virtual void send(ApprovalsAction action) = 0;
};

/** The app's one approvals bus. */
class ApprovalsStore final : public QObject, public ApprovalsStoreProtocol {
    Q_OBJECT

public:
    explicit ApprovalsStore(QObject *parent = nullptr);
    ~ApprovalsStore() override;

    QMetaObject::Connection subscribe(QObject *context, std::function<void(const ApprovalsAction &)> receiver) override;
    /** Delivered at once on the main thread, queued from any other. */
    void send(ApprovalsAction action) override;

Q_SIGNALS:
    void action(const kv::ApprovalsAction &action);
};

} // namespace kv

Q_DECLARE_METATYPE(kv::ApprovalsAction)
