/*
 * Answers the facade's outside steps without doing them: a call bumps a counter or lands in a
 * public vector that the test reads afterwards. The two coroutine steps wait for nothing, and the
 * web clock's answer is taken from two fields the test sets before the call.
 */
#pragma once

#include "authorization/authorizationenvironment.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <utility>
#include <vector>

namespace kv::test {

/**
 * The session facade's environment as a test sets it up: every step the facade asked for is recorded, the
 * logout ends at once and the web clock's tokens are the ones set here (or the error).
 */
class RecordingAuthorizationEnvironment final : public AuthorizationEnvironment {
public:
    QCoro::Task<void> logoutUser() override
    {
        ++userLogouts;
        return finished();
    }
    void setDefaultStoreID(const QString &storeId) override { defaultStores.push_back(storeId); }
    void startCalendarSync(int type) override { calendarSyncs.push_back(type); }
    void registerForNotifications() override { ++notificationRegistrations; }
    void disconnectThermometers() override { ++thermometerDisconnects; }
    void logAnalyticsEvent(const QString &name, const QMap<QString, QString> &attributes) override
    {
        analyticsEvents.emplace_back(name, attributes);
    }
    QCoro::Task<std::pair<QString, QString>> webClockTokens() override
    {
        // Handed over by value, so the coroutine owns its copies and a later change of the fields
        // affects only later calls.
        return webClockAnswer(webClockPair, webClockError);
    }
    BackgroundTaskId beginBackgroundTask(const QString &name) override
    {
        backgroundTasks.push_back(name);
        // The id is the count after the push: the first task gets 1, the second 2, so id minus one
        // is the index of its name.
        return BackgroundTaskId(backgroundTasks.size());
    }
    void endBackgroundTask(BackgroundTaskId task) override { endedBackgroundTasks.push_back(task); }
    void showErrorAlert(std::exception_ptr error) override { alerts.push_back(error); }

    std::vector<int> calendarSyncs;
    std::vector<QString> defaultStores;
    std::vector<std::pair<QString, QMap<QString, QString>>> analyticsEvents;
    std::pair<QString, QString> webClockPair;
    std::exception_ptr webClockError;
    std::vector<std::exception_ptr> alerts;
    std::vector<QString> backgroundTasks;
    std::vector<BackgroundTaskId> endedBackgroundTasks;
    int notificationRegistrations = 0;
    int thermometerDisconnects = 0;
    int userLogouts = 0;

private:
    static QCoro::Task<void> finished() { co_return; }
    static QCoro::Task<std::pair<QString, QString>> webClockAnswer(
        std::pair<QString, QString> pair, std::exception_ptr error)
    {
        // The error wins over a pair that is also set. Thrown inside the coroutine, it reaches the
        // caller when the task is awaited.
        if (error)
            std::rethrow_exception(error);
        co_return pair;
    }
};

} // namespace kv::test
