/*
 * Turns the command line into an AppOptions value, or into no value plus a reason. The parser
 * first learns the known options, then the values are checked one after another and the first
 * failure returns at once. main calls this once the application object exists: on a refusal it
 * prints the reason and ends with code 2, otherwise it builds the graph from the result.
 */
#include "main/appoptions.h"
#include "shell/deeplinking/deeplinkingmanager.h"

#include "mobilecore/session/serveraddress.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv {

std::optional<AppOptions> AppOptions::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Kelvaro for store staff."_s);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption server(u"server"_s, u"Server address for this run."_s, u"url"_s);
    const QCommandLineOption idiom(u"idiom"_s, u"Device family: phone or tablet."_s, u"family"_s, u"phone"_s);
    const QCommandLineOption memory(u"in-memory-keychain"_s, u"Keep the session only in memory."_s);
    const QCommandLineOption push(
        u"push-payload"_s, u"The payload of a notification that opened the app (JSON)."_s, u"json"_s);
    const QCommandLineOption activity(u"user-activity"_s, u"The user activity that opened the app."_s, u"type"_s);
    const QCommandLineOption firstFrame(u"quit-after-first-frame"_s, u"Quit once the first frame is drawn."_s);
    parser.addOptions({server, idiom, memory, push, activity, firstFrame});
    parser.addPositionalArgument(u"link"_s, u"A kelvaro:// link to open."_s, u"[link]"_s);

    // `error` may be null: the refusal then comes back without its reason.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::optional<AppOptions>();
    };
    // parse() only reports a mistake; QCommandLineParser's process() would print it and end the
    // process itself.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // Help travels as a refusal with the help text as its reason, before the other options are
    // looked at.
    if (parser.isSet(help))
        return fail(parser.helpText());

    // Fields that no option sets, such as webContent, keep their defaults from the header.
    AppOptions options;
    if (parser.isSet(server)) {
        const QString address = parser.value(server).trimmed();
        if (!ServerAddress::isAcceptableOverride(address))
            return fail(u"--server needs an https address, or http to a loopback host: %1"_s.arg(address));
        options.serverAddress = address;
    }
    // Without --idiom this is the default declared above, phone. The comparison is case-sensitive,
    // so "Tablet" is refused.
    const QString family = parser.value(idiom);
    if (family == u"tablet" || family == u"pad")
        options.idiom = UserInterfaceIdiom::pad;
    else if (family != u"phone")
        return fail(u"--idiom is phone or tablet, not %1"_s.arg(family));
    options.inMemoryKeychain = parser.isSet(memory);
    options.quitAfterFirstFrame = parser.isSet(firstFrame);
    if (parser.isSet(push)) {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(parser.value(push).toUtf8(), &parseError);
        // Text that does not parse gives a null document, so this one test refuses it along with
        // valid JSON of another shape, such as [1].
        if (!doc.isObject())
            return fail(u"--push-payload needs a JSON object"_s);
        options.launch.remoteNotification = doc.object().toVariantMap();
    }
    if (parser.isSet(activity))
        options.launch.userActivityType = parser.value(activity);
    const QStringList links = parser.positionalArguments();
    if (links.size() > 1)
        return fail(u"at most one link may be given"_s);
    if (!links.isEmpty()) {
        const QUrl link(links.first(), QUrl::StrictMode);
        // QUrl lower-cases the scheme, so one typed in capitals passes too.
        if (!link.isValid() || link.scheme() != u"kelvaro")
            return fail(u"the link must be a kelvaro:// address"_s);
        options.openUrl = link;
        // A link that starts the app waits for the side menu like a push that starts it.
        if (!options.launch.remoteNotification)
            options.launch.remoteNotification = DeepLinkingManager::parseWidgetOpenURL(link);
    }
    return options;
}

} // namespace kv
