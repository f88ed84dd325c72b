#pragma once

#include "followupbuckets.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace kv {

class KVBLETempFacade;

/**
 * What the task-list screens and their model ask of the signed-in session, the store and the device. The
 * module's registration implements it over the app's objects; a test gives a fake with its own answers.
 */
class TaskListsEnvironment {
public:
    virtual ~TaskListsEnvironment();

    /** The signed-in user: the creator of a follow-up, the owner of a comment. */
    [[nodiscard]] virtual std::int64_t userId() const = 0;
    /** The signed-in user's full name, on comments and the out-of-tolerance comment. */
    [[nodiscard]] virtual QString userFullName() const = 0;
    [[nodiscard]] virtual bool isReachable() const = 0;
    /**
     * Calls `changed` on the context's thread each time the network is found reachable or not, until the
     * context goes; nothing where the network is not watched.
     */
    virtual void followReachability(QObject *context, std::function<void()> changed) const
    {
        (void)context;
        (void)changed;
    }
    /** The store's time-zone name the screens show times in. */
    [[nodiscard]] virtual QString storeTimeZoneName() const = 0;
    /** The store's calendar the follow-ups are bucketed in. */
    [[nodiscard]] virtual FollowUpCalendar followUpCalendar() const = 0;
    /** The store uses probe thermometers. */
    [[nodiscard]] virtual bool usesThermometers() const = 0;
    /** The probe thermometers; none where there are none. */
    [[nodiscard]] virtual KVBLETempFacade *thermometers() const = 0;
    [[nodiscard]] virtual QDateTime now() const = 0;

    // Analytics, left to the session's (a test's may record them): the module opened, a screen shown,
    // an event of a category and action with its label.
    virtual void logTaskListsViewed() const {}
    virtual void trackScreen(const QString & /*screen*/) const {}
    virtual void trackEvent(const QString & /*category*/, const QString & /*action*/, const QString & /*label*/) const
    {
    }
};

} // namespace kv
