#include "mobilecore/session/qtkeychainbackend.h"

#include "mobilecore/session/keychainerror.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <qt6keychain/keychain.h>

#include <memory>

namespace kv {

// Outside the anonymous namespace: the coroutines below hold a job across their awaits.
struct KeychainJobDeleter {
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

namespace {

template <class J> using JobPtr = std::unique_ptr<J, KeychainJobDeleter>;

template <class J> JobPtr<J> makeJob(const QString &service, const QString &key)
{
    JobPtr<J> job(new J(service));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Starts the job and resumes once it has finished; the job stays owned by the caller. Some failures
// (no service at all) finish inside start(), before anything could await the signal.
QCoro::Task<void> run(QKeychain::Job *job)
{
    bool finishedInStart = false;
    const auto early
        = QObject::connect(job, &QKeychain::Job::finished, job, [&finishedInStart] { finishedInStart = true; });
    job->start();
    QObject::disconnect(early);
    if (!finishedInStart) {
        auto finished = qCoro(job, &QKeychain::Job::finished);
        co_await std::move(finished);
    }
}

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

} // namespace

QCoro::Task<std::optional<QByteArray>> QtKeychainBackend::read(QString service, QString key)
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(service, key);
    auto done = run(job.get());
    co_await std::move(done);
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
}

QCoro::Task<void> QtKeychainBackend::remove(QString service, QString key)
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(service, key);
    auto done = run(job.get());
    co_await std::move(done);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw errorOf(*job);
}

} // namespace kv
