/*
 * Writes requests and results as log lines, replacing values whose names look sensitive. Both
 * plugin hooks first ask isWriting(), then pass addresses through printableUrl() and bodies
 * through printableBody(), and hand the finished text to write(). JSON is redacted recursively,
 * while form bodies and URL queries share redactedPairs().
 */
#include "mobilecore/network/networkloggerplugin.h"

#include "mobilecore/network/endpoint.h"
#include "mobilecore/network/networklogging.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace kv {

namespace {

const QString redacted = QStringLiteral("<redacted>");

// A sensitive name hides its whole value without descending, so {"token":{"a":1}} becomes
// {"token":"<redacted>"}. Array elements have no name of their own and are searched for named
// members inside them. The work is done on copies, so the caller's value stays unchanged.
QJsonValue redactJson(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = NetworkLoggerPlugin::isSensitiveName(it.key()) ? QJsonValue(redacted) : redactJson(it.value());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = redactJson(*it);
        return array;
    }
    return value;
}

// name=value&... with sensitive values replaced; empty when the text is not such a list.
std::optional<QString> redactedPairs(const QByteArray &body)
{
    if (body.isEmpty() || !body.contains('='))
        return std::nullopt;
    // Encoded pairs consist of printable ASCII without spaces, so a text such as "a=1 b=2" or
    // binary data is refused here.
    for (char c : body) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u > 0x7e)
            return std::nullopt;
    }
    QueryItems items;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // One piece without an equals sign rejects the whole text: "a=1&b" gives nothing, and so
        // does "a=1&", whose last piece is empty.
        if (eq < 0)
            return std::nullopt;
        // The name is decoded before it is tested, so an escaped spelling such as pass%77ord is
        // still recognised as password. The first equals sign splits the pair, and later ones
        // belong to the value.
        const QString name = QUrl::fromPercentEncoding(pair.left(eq));
        const QString value = QUrl::fromPercentEncoding(pair.mid(eq + 1));
        items.append({name, NetworkLoggerPlugin::isSensitiveName(name) ? redacted : value});
    }
    return QString::fromLatin1(percentEncodedPairs(items));
}

} // namespace

NetworkLoggerPlugin::NetworkLoggerPlugin() : NetworkLoggerPlugin(Options{})
{
}

NetworkLoggerPlugin::NetworkLoggerPlugin(Options options) : m_options(std::move(options))
{
}

// Matches parts of names, so refreshToken and Set-Cookie count, but so does tokenCount. A word
// added here takes effect for headers, JSON members, form fields and query items alike.
bool NetworkLoggerPlugin::isSensitiveName(QStringView name)
{
    static const QLatin1String words[]
        = {QLatin1String("authorization"), QLatin1String("token"), QLatin1String("password"), QLatin1String("passwd"),
            QLatin1String("secret"), QLatin1String("answer"), QLatin1String("cookie"), QLatin1String("jwt")};
    for (const auto &word : words)
        if (name.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

QString NetworkLoggerPlugin::printableUrl(const QUrl &url, bool pathCarriesSecret)
{
    QUrl shown = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    // The query goes along with the path in this case. Otherwise the path stays readable and only
    // the query is redacted, as a whole if it cannot be split into pairs.
    if (pathCarriesSecret) {
        shown.setPath(QStringLiteral("/") + redacted);
        shown.setQuery(QString());
    } else if (shown.hasQuery()) {
        if (auto query = redactedPairs(shown.query(QUrl::FullyEncoded).toLatin1()))
            shown.setQuery(*query, QUrl::TolerantMode);
        else
            shown.setQuery(redacted);
    }
    return shown.toString(QUrl::FullyEncoded);
}

QString NetworkLoggerPlugin::printableBody(const QByteArray &body)
{
    if (body.isEmpty())
        return QStringLiteral("<empty>");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // JSON is tried before form fields because compact JSON such as {"a":"x=y"} would also pass as
    // a single name and value pair.
    if (error.error == QJsonParseError::NoError && (document.isObject() || document.isArray())) {
        const QJsonValue clean
            = redactJson(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
        const QJsonDocument out = clean.isObject() ? QJsonDocument(clean.toObject()) : QJsonDocument(clean.toArray());
        return QString::fromUtf8(out.toJson(QJsonDocument::Compact));
    }
    if (auto pairs = redactedPairs(body))
        return *pairs;
    return QStringLiteral("<%1 bytes>").arg(body.size());
}

// Has to mirror the choice in write(): an output callback receives lines even when the log
// category is disabled.
bool NetworkLoggerPlugin::isWriting() const
{
    return m_options.output || lcNetworkHttp().isDebugEnabled();
}

void NetworkLoggerPlugin::write(const QString &line) const
{
    if (m_options.output)
        m_options.output(line);
    else
        qCDebug(lcNetworkHttp).noquote() << line;
}

void NetworkLoggerPlugin::willSend(const UrlRequest &request, const TargetInfo &target)
{
    // Nothing is formatted, and no body parsed, for a log nobody reads.
    if (!isWriting())
        return;
    write(QStringLiteral("Request: %1 %2")
              .arg(QString::fromLatin1(httpMethodName(request.method)),
                  printableUrl(request.url, target.pathCarriesSecret)));
    if (!m_options.verbose)
        return;
    if (request.headers) {
        QStringList headers;
        for (auto it = request.headers->cbegin(); it != request.headers->cend(); ++it)
            headers.append(it.key() + QStringLiteral(": ") + (isSensitiveName(it.key()) ? redacted : it.value()));
        write(QStringLiteral("Request Headers: {") + headers.join(QStringLiteral(", ")) + u'}');
    }
    if (!request.body.isEmpty())
        write(QStringLiteral("Request Body: ") + printableBody(request.body));
}

void NetworkLoggerPlugin::didReceive(const RequestResult &result, const TargetInfo &target)
{
    if (!isWriting())
        return;
    if (const auto *error = std::get_if<RequestLayerError>(&result)) {
        write(QStringLiteral("Error: ") + error->message());
        return;
    }
    const auto &response = std::get<Response>(result);
    // The URL is inserted last, so percent escapes in it, such as %20, are not taken for
    // placeholders by a further arg() call.
    write(QStringLiteral("Response: %1 %2")
              .arg(response.statusCode)
              .arg(printableUrl(response.url, target.pathCarriesSecret)));
    if (m_options.verbose && !response.data.isEmpty())
        write(QStringLiteral("Response Body: ") + printableBody(response.data));
}

} // namespace kv
