#pragma once

// A signed-in session against the loopback server with the routes of every area the store, employee,
// time-off, preferences, contacts, library, pay-card, security-question and wellness layers load.

#include "kvkit/mobilecore/session/sessionharness.h"

#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/cache/storagetype.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace kv::test {

class StaffLayersTest : public testing::Test {
protected:
    StaffLayersTest()
    {
        testserver::registerTimeOffRoutes(h.server);
        testserver::registerPreferencesRoutes(h.server);
        testserver::registerContactRoutes(h.server);
        testserver::registerLibraryRoutes(h.server);
        testserver::registerEwaRoutes(h.server);
        testserver::registerSecurityQuestionRoutes(h.server);
        testserver::registerWellnessRoutes(h.server);
        h.setOnline(true);
        const auto outcome = h.login(QStringLiteral("ann.ng"), QStringLiteral("Harbour-42"));
        if (!outcome.success)
            throw std::runtime_error("the test user did not sign in");
    }

    static QString filePath(const QString &name)
    {
        return QDir(storage::folder(StorageType::cache)).filePath(name + QStringLiteral(".json"));
    }

    static QByteArray fileBytes(const QString &name)
    {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /** Moves a file's modification date into the past, as if it had been written `seconds` ago. */
    static void age(const QString &name, double seconds)
    {
        QFile file(filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addMSecs(qint64(-seconds * 1000)),
            QFileDevice::FileModificationTime));
    }

    std::shared_ptr<AuthSession> session() const { return h.session; }

    SessionHarness h;
};

/** The CacheableError case of an error, or -1. */
inline int cacheableCaseOf(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const CacheableError &e) {
        return int(e.kind());
    } catch (...) {
    }
    return -1;
}

/** Runs a task to its end and hands back its error (none on success). */
template <class T>
std::exception_ptr errorOf(QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>)
            await(std::move(task));
        else
            (void)await(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace kv::test
