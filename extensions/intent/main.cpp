// kelvaro-intent: the voice assistant's intent handler. It reads the app's session from the keychain (and
// the store profile from the shared folder), answers with the intents' response codes and writes nothing
// of its own.
#include "intentanswerer.h"
#include "intentbusservice.h"

#include "core/extensiongraph.h"
#include "core/intentanswer.h"
#include "core/intenthandler.h"
#include "foundation/clock.h"
#include "mobilecore/session/keychaingateway.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// What a person reads in a terminal; the JSON form is for programs.
QString intentSentence(const kv::IntentAnswer &answer)
{
    // The answer holds one of two response types. Once the time-off response is ruled out, the
    // std::get below relies on the answer being an upcoming shift and would throw otherwise.
    if (const auto *pto = std::get_if<kv::KVPTORequestIntentResponse>(&answer)) {
        switch (pto->code()) {
        case kv::intentcode::continueInApp:
            return u"Continue in Kelvaro to request time off."_s;
        case kv::KVPTORequestIntentResponse::notPermitted:
            return u"Time off cannot be requested this way for your store."_s;
        // Codes other than the two above all read as a missing login.
        default:
            return u"You need to log in to Kelvaro first."_s;
        }
    }
    const auto &shift = std::get<kv::KVUpcomingShiftIntentResponse>(answer);
    switch (shift.code()) {
    case kv::KVUpcomingShiftIntentResponse::loginRequired:
        return u"You need to log in to Kelvaro first."_s;
    case kv::KVUpcomingShiftIntentResponse::noUpcomingShift:
        return u"There are no upcoming shifts."_s;
    case kv::intentcode::success:
    // Both success codes share this path because the end time is tested by its presence, not by
    // the code. With start "9:00 AM", end "5:00 PM", time left "2 hrs" and job "Cook" the text is
    // "Your next shift starts at 9:00 AM and ends at 5:00 PM (in 2 hrs): Cook."; with the start
    // alone it stops after "9:00 AM".
    case kv::KVUpcomingShiftIntentResponse::successNoOutTimesCode: {
        QString text = u"Your next shift starts at "_s + shift.shiftStart.value_or(QString());
        if (shift.shiftEnd)
            text += u" and ends at "_s + *shift.shiftEnd;
        if (shift.timeLeft && !shift.timeLeft->isEmpty())
            text += u" (in "_s + *shift.timeLeft + u')';
        if (shift.jobName && !shift.jobName->isEmpty())
            text += u": "_s + *shift.jobName;
        return text + u'.';
    }
    default:
        return u"Something went wrong. You can continue in Kelvaro."_s;
    }
}

// The app continues with the activity; a running app takes it over from the new start.
bool continueIntentInApp(const QString &activity)
{
    // Three places are tried in turn: a path relative to this program's directory, that directory
    // itself, and the search path. The last lookup gives an empty string when it finds nothing.
    QString app = QFileInfo(QCoreApplication::applicationDirPath() + u"/../../app/main/kelvaro"_s).absoluteFilePath();
    if (!QFileInfo(app).isExecutable())
        app = QFileInfo(QCoreApplication::applicationDirPath() + u"/kelvaro"_s).absoluteFilePath();
    if (!QFileInfo(app).isExecutable())
        app = QStandardPaths::findExecutable(u"kelvaro"_s);
    if (app.isEmpty())
        return false;
    // Detached, so the app outlives this short process. True means that the app was started, not
    // that it took up the activity.
    return QProcess::startDetached(app, {u"--user-activity"_s, activity});
}

} // namespace

// Runs either as a bus service until stopped or for a single intent. Exit code 2 stands for a
// refused server address, a wrong number of intents or an intent without a handler, and 1 for a
// failed bus registration.
int main(int argc, char **argv)
{
    // A demonstration or a test of the whole app names the day it runs on, and the app's extensions follow it.
    kv::pinClockFromEnvironment();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(u"Kelvaro"_s);
    QCoreApplication::setApplicationName(u"kelvaro-intent"_s);
    QCoreApplication::setApplicationVersion(u"0.1"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Answers the Kelvaro voice-assistant intents."_s);
    parser.addHelpOption();
    const QCommandLineOption server(u"server"_s, u"Server address for this run."_s, u"url"_s);
    const QCommandLineOption json(u"json"_s, u"Print the answer as JSON."_s);
    const QCommandLineOption serve(u"serve"_s, u"Answer over the session bus until stopped."_s);
    const QCommandLineOption open(u"continue-in-app"_s, u"Open the app when the answer continues there."_s);
    parser.addOptions({server, json, serve, open});
    parser.addPositionalArgument(u"intent"_s, u"upcoming-shift or time-off-request"_s, u"[intent]"_s);
    // Ends the program here for --help or an unknown option.
    parser.process(app);

    kv::ExtensionGraph::Options options;
    options.bundleIdentifier = QString::fromUtf16(kv::KeychainGateway::AppBundleIDShiftQueryIntent);
    // Must come before the graph is built, because the options are moved into it.
    if (parser.isSet(server) && !kv::takeServerOverride(parser.value(server), options))
        return 2;
    kv::ExtensionGraph graph(std::move(options));
    // The graph, the handlers and the answerer refer to one another by reference, so they are
    // declared in order of use and destroyed in reverse.
    kv::IntentHandler handlers([&graph] { return graph.makeSession(); }, graph.network());
    kv::IntentAnswerer answerer(graph, handlers);

    if (parser.isSet(serve)) {
        kv::IntentBusService service(answerer);
        if (!service.registerOnSessionBus()) {
            std::fprintf(stderr, "kelvaro-intent: the session bus service cannot be registered\n");
            return 1;
        }
        return QCoreApplication::exec();
    }

    const QStringList intents = parser.positionalArguments();
    if (intents.size() != 1) {
        std::fprintf(stderr, "name one intent: upcoming-shift or time-off-request\n");
        return 2;
    }
    const bool asJson = parser.isSet(json);
    const bool continueInApp = parser.isSet(open);
    // The flags are captured by value; exit() ends the event loop below, and its argument becomes
    // the return value of main.
    answerer.answer(intents.first(), [asJson, continueInApp](std::optional<kv::IntentAnswer> answer) {
        if (!answer) {
            std::fprintf(stderr, "no handler for that intent: upcoming-shift or time-off-request\n");
            QCoreApplication::exit(2);
            return;
        }
        const QByteArray text = asJson ? kv::encodeIntentAnswer(*answer) : intentSentence(*answer).toUtf8();
        std::fprintf(stdout, "%s\n", text.constData());
        // Flushed before the app may be started, so the answer is already out by then.
        std::fflush(stdout);
        // Only a time-off answer that carries an activity can open the app. The start is the last
        // operand, so it is attempted just when everything before it holds.
        if (const auto *pto = std::get_if<kv::KVPTORequestIntentResponse>(&*answer);
            continueInApp && pto && pto->userActivity() && !continueIntentInApp(pto->userActivity()->activityType))
            std::fprintf(stderr, "kelvaro-intent: the app could not be started\n");
        // Also 0 when the app could not be started, because the intent itself was answered.
        QCoreApplication::exit(0);
    });
    return QCoreApplication::exec();
}
