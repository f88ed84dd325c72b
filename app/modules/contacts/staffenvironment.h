#pragma once

#include <QString>

namespace kv {

/** What the staff list asks of the session. */
class StaffEnvironment {
public:
    virtual ~StaffEnvironment();
    /** The signed-in user's contact id, the sender of a message. */
    [[nodiscard]] virtual QString ownId() const = 0;
    /** The employee right to message coworkers. */
    [[nodiscard]] virtual bool mayMessageCoworkers() const = 0;
    /** Records that the list was opened, for the product and the screen analytics. */
    virtual void logStaffViewed() const = 0;
    /** Records that a coworker's details were shown, each time another one is. */
    virtual void logDetailViewed() const = 0;
    /** Records an alert the list put up, by its title and message. */
    virtual void logAlert(const QString &title, const QString &message) const = 0;
};

} // namespace kv
