#include "mobilecore/network/targets/contacttarget.h"

#include "dto/coding/json.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

ContactTarget ContactTarget::createContact(ContactCreateAndEditDTO contact)
{
    ContactTarget t(Case::createContact);
    t.m_contact = std::move(contact);
    return t;
}

ContactTarget ContactTarget::saveContactChanges(ContactCreateAndEditDTO contact)
{
    ContactTarget t(Case::saveContactChanges);
    t.m_contact = std::move(contact);
    return t;
}

ContactTarget ContactTarget::deleteContact(std::int64_t id)
{
    ContactTarget t(Case::deleteContact);
    t.m_id = id;
    return t;
}

ContactTarget ContactTarget::contacts()
{
    return ContactTarget(Case::contacts);
}

RequestDescription ContactTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    const QString base = QStringLiteral("kv/rest/qtl/contact");
    const ContactCreateAndEditDTO contact = m_contact.value_or(ContactCreateAndEditDTO{});
    switch (m_case) {
    case Case::createContact:
        r.method = HttpMethod::post;
        r.path = base;
        r.body = RequestBody::json(json::encode(contact));
        break;
    case Case::saveContactChanges:
        r.method = HttpMethod::put;
        r.path = base + u'/' + decimal(contact.id.value_or(0));
        r.body = RequestBody::json(json::encode(contact));
        break;
    case Case::deleteContact:
        r.method = HttpMethod::delete_;
        r.path = base + u'/' + decimal(m_id);
        break;
    case Case::contacts:
        r.path = base;
        break;
    }
    return r;
}

} // namespace kv
