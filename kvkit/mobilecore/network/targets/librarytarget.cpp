/*
 * Describes the two library requests: the whole library, or the view of one document. The
 * factories store the arguments and request() picks the path from the case.
 */
#include "mobilecore/network/targets/librarytarget.h"

#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

LibraryTarget LibraryTarget::attachmentURL(QString documentID, QString key)
{
    LibraryTarget t(Case::attachmentURL);
    t.m_documentID = std::move(documentID);
    t.m_key = std::move(key);
    return t;
}

LibraryTarget LibraryTarget::library()
{
    return LibraryTarget(Case::library);
}

RequestDescription LibraryTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    switch (m_case) {
    // The document id is text, so it passes through pathSegment before joining the path; the key
    // travels in the query.
    case Case::attachmentURL:
        r.path = QStringLiteral("/kv/rest/qtl/library/") + pathSegment(m_documentID) + QStringLiteral("/view");
        r.query = {{QStringLiteral("key"), m_key}};
        break;
    case Case::library:
        r.path = QStringLiteral("/kv/rest/qtl/library");
        break;
    }
    return r;
}

} // namespace kv
