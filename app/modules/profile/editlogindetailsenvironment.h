#pragma once

namespace kv {

class EditLoginDetailsViewModel;

/** What the login-details editor asks of the settings stack it is shown on. */
class EditLoginDetailsEnvironment {
public:
    virtual ~EditLoginDetailsEnvironment();

    /** Closes the editor. */
    virtual void close() = 0;
    /** Shows the question picker over the editor; `back` returns from it. */
    virtual void openPicker(EditLoginDetailsViewModel *editor) = 0;
    virtual void back() = 0;
};

} // namespace kv
