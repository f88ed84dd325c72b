#pragma once

#include "shell/contacts/contactmessagingenvironment.h"

#include <QCoro/QCoroTask>

namespace kv::test {

/** Messaging for tests that never message: the contacts count as loaded and no screen is shown. */
class NoContactMessaging final : public ContactMessagingEnvironment {
public:
    bool hasContacts() override { return true; }
    QCoro::Task<ContactsLoad> loadContacts() override { return loaded(); }
    void showError(std::exception_ptr) override {}
    void presentTermsOfUse(std::function<void()>, std::function<void()>) override {}
    void presentCompose(const QString &, const QStringList &) override {}

private:
    static QCoro::Task<ContactsLoad> loaded() { co_return ContactsLoad::loaded; }
};

} // namespace kv::test
