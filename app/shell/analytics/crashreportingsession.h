#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

/** What the session tells the crash labels; each answers none while it does not know. */
class CrashReportingSession {
public:
    virtual ~CrashReportingSession();

    /** False while there is no session layer (nothing is labelled). */
    [[nodiscard]] virtual bool exists() = 0;
    [[nodiscard]] virtual std::optional<QString> username() = 0;
    [[nodiscard]] virtual std::optional<QString> clientName() = 0;
    [[nodiscard]] virtual bool hasASCAccess() = 0;
};

/** The screens as the crash log shows them: the hierarchy lines, and one line per navigation stack. */
class CrashReportingScreens {
public:
    virtual ~CrashReportingScreens();

    [[nodiscard]] virtual QStringList hierarchy() = 0;
    [[nodiscard]] virtual QStringList navigationStacks() = 0;
};

} // namespace kv
