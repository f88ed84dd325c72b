#pragma once

#include <QString>

#include <optional>

namespace kv {

/**
 * What the contact buttons of a row do with the row's text. The app hands in its contact actions (they
 * clean the number and open the mail, phone or message app through the app's URL opener); each one
 * ignores an absent text.
 */
class ContactActions {
public:
    virtual ~ContactActions();
    virtual void callPhone(const std::optional<QString> &number) = 0;
    virtual void sendSms(const std::optional<QString> &number) = 0;
    virtual void sendEmail(const std::optional<QString> &address) = 0;
};

} // namespace kv
