/*
 * Runs each keychain operation as a qtkeychain job inside a coroutine: makeJob configures it, run
 * starts it and suspends until it finishes, and the result or error is then read from the job,
 * which is still alive. Failures become KeychainError through errorOf, while a missing entry is an
 * ordinary outcome for read and remove. A successful write goes on to find the new item over D-Bus
 * and set its label; a refused or failed call there is only logged and leaves the write a success.
 */
#include "mobilecore/session/qtkeychainbackend.h"

#include "mobilecore/session/keychainerror.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/sessionlog.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <qt6keychain/keychain.h>

#include <memory>

namespace kv {

// Outside the anonymous namespace: the coroutines below hold a job across their awaits.
struct KeychainJobDeleter {
    // Deferred because the coroutine can resume from inside the job's finished signal; a direct
    // delete would destroy the object while it is still emitting.
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

namespace {

template <class J> using JobPtr = std::unique_ptr<J, KeychainJobDeleter>;

template <class J> JobPtr<J> makeJob(const QString &service, const QString &key)
{
    JobPtr<J> job(new J(service));
    // With auto-delete on, the job would arrange its own deletion after finishing, which would
    // clash with JobPtr's ownership and with reading error() and the data afterwards.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Starts the job and resumes once it has finished; the job stays owned by the caller. Some failures
// (no service at all) finish inside start(), before anything could await the signal.
QCoro::Task<void> run(QKeychain::Job *job)
{
    // The flag covers start() alone. If the signal fires in there, a wait begun afterwards would
    // never end, so it is skipped; otherwise the job is still running and qCoro catches the later
    // signal.
    bool finishedInStart = false;
    const auto early
        = QObject::connect(job, &QKeychain::Job::finished, job, [&finishedInStart] { finishedInStart = true; });
    job->start();
    // The lambda refers to a local of this coroutine and the job outlives the coroutine, so the
    // connection must not stay behind.
    QObject::disconnect(early);
    if (!finishedInStart) {
        auto finished = qCoro(job, &QKeychain::Job::finished);
        co_await std::move(finished);
    }
}

// Read and remove sort out EntryNotFound before calling this; from any other path it would fall
// into Kind::other with the generic text.
KeychainError errorOf(const QKeychain::Job &job)
{
    const QString text = job.errorString();
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return KeychainError(
            KeychainError::Kind::noBackend, QStringLiteral("No keychain service is available: ") + text);
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return KeychainError(KeychainError::Kind::accessDenied, QStringLiteral("Keychain access denied: ") + text);
    default:
        return KeychainError(KeychainError::Kind::other, QStringLiteral("Keychain failure: ") + text);
    }
}

// The Secret Service's own interface: qtkeychain names every item after its service, so the item it has
// just written is found by its attributes and given the label that says what it is.
constexpr auto secretsService = "org.freedesktop.secrets";

struct SecretsWatcherDeleter {
    void operator()(QDBusPendingCallWatcher *watcher) const { watcher->deleteLater(); }
};

// Both arguments are taken by value so that the coroutine frame keeps them across the suspension.
// An error reply is returned like any other message, so the caller has to check its type.
QCoro::Task<QDBusMessage> askSecrets(QDBusConnection bus, QDBusMessage call)
{
    const std::unique_ptr<QDBusPendingCallWatcher, SecretsWatcherDeleter> watcher(
        new QDBusPendingCallWatcher(bus.asyncCall(call)));
    if (!watcher->isFinished()) {
        auto finished = qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
        co_await std::move(finished);
    }
    const QDBusMessage reply = watcher->reply();
    co_return reply;
}

void logUnlabelledItem(const QString &why)
{
    qCInfo(lcSession, "a keychain item keeps the keychain's own label: %s", qUtf8Printable(why));
}

QCoro::Task<void> labelSecretServiceItem(QString service, QString key)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return;
    // D-Bus can marshal the attribute map below only once its type is registered; registering it
    // again on later writes does no harm.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage search = QDBusMessage::createMethodCall(QString::fromLatin1(secretsService),
        QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
        QStringLiteral("SearchItems"));
    // The attributes qtkeychain files its items under.
    search << QVariant::fromValue(
        QMap<QString, QString>{{QStringLiteral("server"), service}, {QStringLiteral("user"), key}});
    auto searching = askSecrets(bus, search);
    const QDBusMessage found = co_await std::move(searching);
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().isEmpty()) {
        logUnlabelledItem(found.errorMessage());
        co_return;
    }
    // SearchItems answers with two lists, unlocked items first and locked ones second; only the
    // unlocked ones are relabelled.
    const auto items = qdbus_cast<QList<QDBusObjectPath>>(found.arguments().constFirst());
    const QString label = KeychainGateway::itemLabel(service, key);
    for (const QDBusObjectPath &item : items) {
        QDBusMessage set = QDBusMessage::createMethodCall(QString::fromLatin1(secretsService), item.path(),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        // Properties.Set expects its value as a D-Bus variant, hence the QDBusVariant wrapper; a
        // bare string would not match the method's signature.
        set << QStringLiteral("org.freedesktop.Secret.Item") << QStringLiteral("Label")
            << QVariant::fromValue(QDBusVariant(label));
        auto setting = askSecrets(bus, set);
        const QDBusMessage answer = co_await std::move(setting);
        if (answer.type() != QDBusMessage::ReplyMessage)
            logUnlabelledItem(answer.errorMessage());
    }
}

} // namespace

QCoro::Task<std::optional<QByteArray>> QtKeychainBackend::read(QString service, QString key)
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(service, key);
    auto done = run(job.get());
    co_await std::move(done);
    // Checked before the general error test, so an absent key gives nullopt instead of an
    // exception.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw errorOf(*job);
    co_return job->binaryData();
}

QCoro::Task<void> QtKeychainBackend::write(QString service, QString key, QByteArray data)
{
    const auto job = makeJob<QKeychain::WritePasswordJob>(service, key);
    job->setBinaryData(data);
    auto done = run(job.get());
    co_await std::move(done);
    if (job->error() != QKeychain::NoError)
        throw errorOf(*job);
    // Stored all the same when the label cannot be set: the label only tells the user what the item is.
    auto labelling = labelSecretServiceItem(std::move(service), std::move(key));
    co_await std::move(labelling);
}

QCoro::Task<void> QtKeychainBackend::remove(QString service, QString key)
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(service, key);
    auto done = run(job.get());
    co_await std::move(done);
    // Removing a key that is not there counts as done, so a repeated removal succeeds.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw errorOf(*job);
}

} // namespace kv
