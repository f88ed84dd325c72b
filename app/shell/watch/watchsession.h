#pragma once

#include <QString>
#include <QVariantMap>

namespace kv {

/** The link to a paired companion watch: whether one is there, and the phone's application context. */
class WatchSession {
public:
    virtual ~WatchSession();

    virtual void activate() = 0;
    [[nodiscard]] virtual bool isPaired() const = 0;
    /** Sends the phone's new application context; false with the reason when it cannot be sent. */
    virtual bool updateApplicationContext(const QVariantMap &context, QString *error) = 0;
};

/** This platform has no watch link: nothing is ever paired and nothing is sent. */
class NoWatchSession final : public WatchSession {
public:
    static constexpr const char *notPairedError = "No watch is paired with this device.";

    void activate() override {}
    [[nodiscard]] bool isPaired() const override { return false; }
    bool updateApplicationContext(const QVariantMap &context, QString *error) override;
};

} // namespace kv
