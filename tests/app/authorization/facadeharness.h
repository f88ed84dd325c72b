/*
 * Puts a KVAuthorization over the base harness's session, collects four kinds of notification in
 * the order they arrive, and turns completion callbacks into return values by spinning until they
 * fire. Tests can then read an outcome, and what was posted on the way to it, as plain data.
 * LogCapture stands apart: while it lives it replaces the process-wide Qt category filter and
 * message handler, so that a test can search what was logged.
 */
#pragma once

// The session harness with the app's facade on top: a private notification centre that records
// what is posted, and an environment that records what the facade asks of the rest of the app.

#include "kvkit/mobilecore/session/sessionharness.h"

#include "authorization/authorizationnotifications.h"
#include "authorization/kvauthorization.h"
#include "app/authorization/recordingauthorizationenvironment.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QMutex>
#include <QUrl>

namespace kv::test {

class FacadeHarness : public SessionHarness {
public:
    FacadeHarness()
    {
        facade = KVAuthorization::create(session, facadeEnvironment, &center);
        // Notifications with other names are not recorded, so an empty `posted` speaks for these
        // four names alone.
        center.observe(QStringLiteral("KVAuthenticationLogoutRequestNotification"), &center,
            [this](const Notification &n) { posted.push_back(n); });
        center.observe(QStringLiteral("KVAuthFailureNotification"), &center,
            [this](const Notification &n) { posted.push_back(n); });
        center.observe(QStringLiteral("KVAuthDataDidChangeSuccessfully"), &center,
            [this](const Notification &n) { posted.push_back(n); });
        center.observe(QStringLiteral("KVShowAlertOnMobileTimeout"), &center,
            [this](const Notification &n) { posted.push_back(n); });
    }

    std::exception_ptr facadeLogin(
        const QString &username, const QString &password, std::optional<double> client = std::nullopt)
    {
        // The outer optional says whether the completion ran; the inner pointer is null on
        // success, so ASSERT_FALSE on the result means the login worked. The callback shares
        // ownership, so a completion that comes after the timeout still writes to live memory.
        auto done = std::make_shared<std::optional<std::exception_ptr>>();
        facade->authorizeWithUsername(
            username, password, client, true, true, [done](std::exception_ptr e) { *done = e; });
        if (!spinUntil([done] { return done->has_value(); }))
            throw std::runtime_error("the facade's login did not complete");
        return **done;
    }

    // `start` must hand on the completion it is given; if that is not called in time, the wait
    // ends in a runtime_error.
    std::exception_ptr await(const std::function<void(KVAuthorization::Completion)> &start)
    {
        auto done = std::make_shared<std::optional<std::exception_ptr>>();
        start([done](std::exception_ptr e) { *done = e; });
        if (!spinUntil([done] { return done->has_value(); }))
            throw std::runtime_error("the facade did not complete");
        return **done;
    }

    [[nodiscard]] QStringList postedNames() const
    {
        QStringList names;
        for (const auto &n : posted)
            names.append(n.name);
        return names;
    }

    // Declared before the facade, which was given its address, so that it is destroyed after the
    // facade's pointer here is released.
    NotificationCenter center;
    const std::shared_ptr<RecordingAuthorizationEnvironment> facadeEnvironment
        = std::make_shared<RecordingAuthorizationEnvironment>();
    std::shared_ptr<KVAuthorization> facade;
    std::vector<Notification> posted;
};

/** Records every message the app and the kit log while it lives (all levels of their categories). */
class LogCapture {
public:
    LogCapture()
    {
        // Set before the filter goes in, because installFilter runs the new filter over the
        // existing categories at once. The earlier filter is still unknown during that pass, hence
        // the null check in the else branch.
        current() = this;
        enabledCategories = QLoggingCategory::installFilter([](QLoggingCategory *category) {
            if (QByteArray(category->categoryName()).startsWith("kv.")) {
                for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
                    category->setEnabled(type, true);
            } else if (current() && current()->enabledCategories) {
                current()->enabledCategories(category);
            }
        });
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &message) {
            // The loopback server's own log is no part of the app.
            if (!current() || QByteArray(context.category) == "kv.testserver")
                return;
            // Qt calls the handler on whichever thread logs, so the list is guarded here and in
            // both readers.
            const QMutexLocker lock(&current()->mutex);
            current()->messages.append(message);
        });
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(enabledCategories);
        current() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    /** The messages that hold `secret` as it is or percent-encoded. */
    [[nodiscard]] QStringList holding(const QString &secret)
    {
        const QMutexLocker lock(&mutex);
        QStringList found;
        // A token with "/" in it would show up as "%2F" in a logged URL, which the plain search
        // would miss.
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
        for (const QString &message : std::as_const(messages))
            if (message.contains(secret) || message.contains(encoded))
                found.append(message);
        return found;
    }

    [[nodiscard]] qsizetype count()
    {
        const QMutexLocker lock(&mutex);
        return messages.size();
    }

private:
    // Qt takes plain function pointers, so the lambdas can capture nothing and find the instance
    // here. One capture may live at a time: the destructor resets this to null, not to an earlier
    // capture.
    static LogCapture *&current()
    {
        static LogCapture *capture = nullptr;
        return capture;
    }
    QMutex mutex;
    QStringList messages;
    QtMessageHandler previous = nullptr;
    QLoggingCategory::CategoryFilter enabledCategories = nullptr;
};

} // namespace kv::test
