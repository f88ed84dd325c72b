/*
 * Forwards a D-Bus call to the answerer and sends the reply from its callback, after the slot
 * itself has returned.
 */
#include "intentbusservice.h"

#include "intentanswerer.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace kv {

IntentBusService::IntentBusService(IntentAnswerer &answerer, QObject *parent) : QObject(parent), m_answerer(answerer)
{
}

bool IntentBusService::registerOnSessionBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // The object goes first, so a caller that sees the service name already finds it.
    if (!bus.registerObject(QString::fromUtf16(objectPath), this, QDBusConnection::ExportAllSlots))
        return false;
    return bus.registerService(QString::fromUtf16(serviceName));
}

QString IntentBusService::Handle(const QString &intent)
{
    // The answer may need the network: the call is answered when it is ready.
    setDelayedReply(true);
    // Copied because the callback runs outside this call's context and needs it to address the
    // reply.
    const QDBusMessage call = message();
    m_answerer.answer(intent, [call](std::optional<IntentAnswer> answer) {
        const QDBusMessage reply = answer
            ? call.createReply(QString::fromUtf8(encodeIntentAnswer(*answer)))
            : call.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such intent"));
        QDBusConnection::sessionBus().send(reply);
    });
    // Ignored by D-Bus, since the reply is delayed.
    return {};
}

} // namespace kv
