#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>

namespace kv {

class IntentAnswerer;

/**
 * The intents on the session bus: Handle("upcoming-shift" or "time-off-request") answers with the
 * interaction as JSON, the same text the command line prints. Each call gets a fresh handler.
 */
class IntentBusService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.kelvaro.ShiftQueryIntent")

public:
    static constexpr auto serviceName = u"com.kelvaro.kelvaro.ShiftQueryIntent";
    static constexpr auto objectPath = u"/com/kelvaro/ShiftQueryIntent";

    explicit IntentBusService(IntentAnswerer &answerer, QObject *parent = nullptr);

    /** Registers the object and takes the service name; false when either fails. */
    [[nodiscard]] bool registerOnSessionBus();

public Q_SLOTS:
    QString Handle(const QString &intent);

private:
    IntentAnswerer &m_answerer;
};

} // namespace kv
