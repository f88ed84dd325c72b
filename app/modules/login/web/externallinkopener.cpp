/*
 * Filters addresses by scheme and passes the accepted ones to a replaceable open function, which
 * falls back to the desktop's handler when none is given.
 */
#include "login/web/externallinkopener.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

namespace kv {

ExternalLinkOpener::ExternalLinkOpener(OpenFunction open, QObject *parent)
    : QObject(parent)
    , m_open(open ? std::move(open) : OpenFunction([](const QUrl &url) { return QDesktopServices::openUrl(url); }))
{
}

ExternalLinkOpener::~ExternalLinkOpener() = default;

bool ExternalLinkOpener::canOpen(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A web address needs a host; for mail and telephone the address or number is the path, so a
    // bare "mailto:" is refused.
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    return (scheme == u"mailto" || scheme == u"tel") && !url.path().isEmpty();
}

bool ExternalLinkOpener::open(const QUrl &url)
{
    if (!canOpen(url))
        return false;
    return m_open(url);
}

} // namespace kv
