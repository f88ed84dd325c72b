#pragma once

namespace kv {

/** A cache layer the session purges with its own data on logout. */
class SessionPurgeable {
public:
    virtual ~SessionPurgeable();
    /** Forgets every cached value, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
