/*
 * Keeps the one environment in force for the process behind a mutex and answers the question of
 * the time from it. Instant::now() asks that environment's own clock first, then the pinned system
 * clock, then the real one. The environment is detected on first use, unless a scope has put
 * another in its place. Each scope restores what it found, so overlapping scopes have to end in
 * the reverse order of their creation.
 */
#include "foundation/deviceenvironment.h"

#include "foundation/icusupport_p.h"

#include <chrono>
#include <mutex>

namespace kv {

namespace {

std::mutex &environmentMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<const DeviceEnvironment> &installed()
{
    static std::shared_ptr<const DeviceEnvironment> env;
    return env;
}

DeviceEnvironment detectSystem()
{
    DeviceEnvironment env;
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    if (host)
        host->getID(id);
    env.timeZoneId = icu_support::fromIcu(id);
    if (env.timeZoneId.isEmpty() || !icu_support::isKnownZone(env.timeZoneId))
        env.timeZoneId = QStringLiteral("UTC");
    env.localeId = QString::fromLatin1(icu::Locale::getDefault().getName());
    if (env.localeId.isEmpty())
        env.localeId = QStringLiteral("en_US_POSIX");
    return env;
}

Instant realNow()
{
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return Instant{double(us) / 1e6};
}

// Written once before other threads start (pinSystemClock), read without a lock after that.
std::function<Instant()> &pinnedSystemClock()
{
    static std::function<Instant()> clock;
    return clock;
}

} // namespace

Instant DeviceEnvironment::systemNow()
{
    const auto &pinned = pinnedSystemClock();
    return pinned ? pinned() : realNow();
}

void DeviceEnvironment::pinSystemClock(std::function<Instant()> clock)
{
    pinnedSystemClock() = std::move(clock);
}

Instant DeviceEnvironment::now() const
{
    return clock ? clock() : systemNow();
}

DeviceEnvironment DeviceEnvironment::system()
{
    static const DeviceEnvironment env = detectSystem();
    return env;
}

std::shared_ptr<const DeviceEnvironment> DeviceEnvironment::current()
{
    std::lock_guard lock(environmentMutex());
    auto &env = installed();
    if (!env)
        env = std::make_shared<const DeviceEnvironment>(system());
    return env;
}

ScopedDeviceEnvironment::ScopedDeviceEnvironment(DeviceEnvironment environment)
{
    auto next = std::make_shared<const DeviceEnvironment>(std::move(environment));
    // current() locks the same non-recursive mutex, so it has to run before the lock below. It
    // also fills an empty slot, so there is always an environment to restore.
    m_previous = DeviceEnvironment::current();
    std::lock_guard lock(environmentMutex());
    installed() = std::move(next);
}

ScopedDeviceEnvironment::~ScopedDeviceEnvironment()
{
    std::lock_guard lock(environmentMutex());
    installed() = std::move(m_previous);
}

std::function<Instant()> fixedClock(Instant at)
{
    return [at] { return at; };
}

std::function<Instant()> clockStartingAt(Instant at)
{
    // Only the distance to the real clock is kept: started at 1000 while that clock reads 400, the
    // offset is 600, and at 410 the result is 1010. A pinned system clock does not stop it.
    const double offset = at.secondsSince(realNow());
    return [offset] { return realNow().addingSeconds(offset); };
}

Instant Instant::now()
{
    return DeviceEnvironment::current()->now();
}

} // namespace kv
