/*
 * Turns each contact write into a ContactTarget request and returns the provider's task directly.
 * Nothing is awaited or caught here, so a request's error reaches whoever awaits the task.
 */
#include "contactsservice.h"

#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/contacttarget.h"

#include <QCoro/QCoroTask>

namespace kv {

ContactsServiceProtocol::~ContactsServiceProtocol() = default;

// Keeps the network templates out of the header; the destructor is defined below because
// unique_ptr needs this type complete to delete it.
struct ContactsService::Private {
    Private(const NetworkEnvironment &network, std::weak_ptr<AuthSession> session)
        : service(network, std::move(session))
    {
    }
    NetworkService<ContactTarget> service;
};

ContactsService::ContactsService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> session)
    : d(std::make_unique<Private>(network, std::move(session)))
{
}

ContactsService::~ContactsService() = default;

QCoro::Task<void> ContactsService::create(ContactCreateAndEditDTO contact)
{
    return d->service.provider().postAsyncRequest(ContactTarget::createContact(std::move(contact)));
}

QCoro::Task<void> ContactsService::edit(ContactCreateAndEditDTO contact)
{
    return d->service.provider().postAsyncRequest(ContactTarget::saveContactChanges(std::move(contact)));
}

QCoro::Task<void> ContactsService::remove(std::int64_t contactId)
{
    return d->service.provider().postAsyncRequest(ContactTarget::deleteContact(contactId));
}

} // namespace kv
