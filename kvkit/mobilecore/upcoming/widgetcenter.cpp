/*
 * Works out which widgets are running from lock files in a shared folder. A widget process takes
 * its lock through holdPlacement and keeps it; currentConfigurations tries every lock file there
 * and counts those that refuse. Both sides must agree on the folder, the suffix and the file name
 * pattern.
 */
#include "widgetcenter.h"

#include "mobilecore/async/threadhop.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace kv {

namespace {

constexpr auto widgetCenterFolderName = "widgets";
constexpr auto widgetCenterLockSuffix = ".lock";

/** One lock file per running widget: the kind, the process and the suffix. */
QString widgetLockName(const QString &kind, qint64 process)
{
    // Kind "glance" in process 4211 gives "glance.4211.lock". The process number lets several
    // processes show the same kind, each counted separately.
    return kind + QLatin1Char('.') + QString::number(process) + QLatin1String(widgetCenterLockSuffix);
}

} // namespace

WidgetCenterProtocol::~WidgetCenterProtocol() = default;

WidgetCenter::WidgetCenter(QString groupFolder) : m_groupFolder(std::move(groupFolder))
{
}

WidgetCenter::~WidgetCenter() = default;

QCoro::Task<std::vector<WidgetConfiguration>> WidgetCenter::currentConfigurations()
{
    // Copied before the thread switch, so the rest of the coroutine does not touch this object.
    const QString groupFolder = m_groupFolder;
    // Trying a lock reads a file and may remove a stale one: not on the caller's thread.
    co_await toWorker();
    std::vector<WidgetConfiguration> placed;
    const QDir root(groupFolder);
    // A missing shared folder is an error, whereas a missing "widgets" folder below just means an
    // empty list.
    if (groupFolder.isEmpty() || !root.exists())
        throw std::runtime_error("the shared folder is missing");
    const QDir folder(root.filePath(QLatin1String(widgetCenterFolderName)));
    if (!folder.exists())
        co_return placed;
    const QStringList names
        = folder.entryList({QLatin1Char('*') + QLatin1String(widgetCenterLockSuffix)}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QLockFile lock(folder.filePath(name));
        // Zero turns off staleness by age; otherwise a long-held lock could be taken from a widget
        // that is still running.
        lock.setStaleLockTime(0);
        if (lock.tryLock(0)) {
            // Nobody holds it: a widget that ended without cleaning up.
            lock.unlock();
            continue;
        }
        // Other errors, such as missing permission, do not show that anyone holds the lock.
        if (lock.error() != QLockFile::LockFailedError)
            continue;
        // The kind ends at the first dot, so a kind must not contain one.
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        placed.push_back(WidgetConfiguration{name.left(dot)});
    }
    co_return placed;
}

std::unique_ptr<QLockFile> WidgetCenter::holdPlacement(const QString &groupFolder, const QString &kind)
{
    const QDir root(groupFolder);
    if (!root.mkpath(QLatin1String(widgetCenterFolderName)))
        return nullptr;
    auto lock = std::make_unique<QLockFile>(QDir(root.filePath(QLatin1String(widgetCenterFolderName)))
                                                .filePath(widgetLockName(kind, QCoreApplication::applicationPid())));
    lock->setStaleLockTime(0);
    // Does not wait, and also gives none when this process already holds a lock for the same kind.
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace kv
