/*
 * Joins the header rule to the browser engine: a ServerPageHeader decides for each request whether
 * the value goes with it.
 */
#include "webpage/serverpageprofile.h"

#include "webpage/browserpart.h"
#include "webpage/serverpageheader.h"

namespace kv {

QObject *makeServerPageProfile(
    QUrl server, QByteArray name, std::function<std::optional<QString>()> value, QObject *parent)
{
    BrowserPart *part = browserPart();
    if (!part)
        return nullptr;
    // The lambda owns the rule, so it lives as long as the callback does.
    return part->makeProfile(
        std::move(name),
        [header = ServerPageHeader(std::move(server), std::move(value))](
            const QUrl &request, const QUrl &firstParty) { return header.valueFor(request, firstParty); },
        parent);
}

} // namespace kv
