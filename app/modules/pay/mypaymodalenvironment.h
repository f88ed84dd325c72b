#pragma once

#include <exception>

namespace kv {

struct PayScreen;

/** What the schedule week's estimated-earnings modal asks of the screen that opens it. */
class MyPayModalEnvironment {
public:
    virtual ~MyPayModalEnvironment();

    /** Presents the loaded modal. */
    virtual void present(PayScreen modal) = 0;
    /** Tells of a failed load; nothing opens. */
    virtual void showFailure(std::exception_ptr error) = 0;
    /** The modal's Close button. */
    virtual void close() = 0;
};

} // namespace kv
