#pragma once

#include "dto/contacts/contactcreateandeditdto.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <memory>

namespace kv {

class AuthSession;
struct NetworkEnvironment;

/** The three writes of the contact cards; each throws the request's error when the server refuses it. */
class ContactsServiceProtocol {
public:
    virtual ~ContactsServiceProtocol();
    [[nodiscard]] virtual QCoro::Task<void> create(ContactCreateAndEditDTO contact) = 0;
    [[nodiscard]] virtual QCoro::Task<void> edit(ContactCreateAndEditDTO contact) = 0;
    [[nodiscard]] virtual QCoro::Task<void> remove(std::int64_t contactId) = 0;
};

/** POST, PUT and DELETE of "kv/rest/qtl/contact" with the session's headers. */
class ContactsService final : public ContactsServiceProtocol {
public:
    ContactsService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> session);
    ~ContactsService() override;

    [[nodiscard]] QCoro::Task<void> create(ContactCreateAndEditDTO contact) override;
    [[nodiscard]] QCoro::Task<void> edit(ContactCreateAndEditDTO contact) override;
    [[nodiscard]] QCoro::Task<void> remove(std::int64_t contactId) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kv
