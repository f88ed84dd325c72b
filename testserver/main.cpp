// The loopback server as a program, for the demo and for trying the app by hand.
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

// Checks the arguments, sets up the server and then stays in the event loop. Exit code 2 means bad
// arguments and 1 means the port could not be opened.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"kelvaro-testserver"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Serves the Kelvaro REST, XML and web-page routes with fixture data on 127.0.0.1."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port to listen on (0 picks a free one)."_s, u"N"_s, u"0"_s);
    const QCommandLineOption demoOption(
        u"demo"_s, u"Demo mode: the seeded demo store, every answer logged, running until killed."_s);
    const QCommandLineOption concurrentReadsOption(u"concurrent-reads"_s,
        u"Answers GET requests side by side on worker threads, as a real server does; other methods stay in order."_s);
    parser.addOption(portOption);
    parser.addOption(demoOption);
    parser.addOption(concurrentReadsOption);
    parser.addPositionalArgument(u"store"_s, u"With --demo: \"large\" serves the large demo store."_s, u"[large]"_s);
    // Prints the help or an error and exits by itself for --help or an unknown option.
    parser.process(app);

    const QStringList store = parser.positionalArguments();
    // The whole list is compared, so "large large" is refused, as is "large" without --demo.
    const bool large = store == QStringList{u"large"_s};
    if (!store.isEmpty() && (!large || !parser.isSet(demoOption))) {
        std::fprintf(stderr, "kelvaro-testserver: the only store to name is \"large\", after --demo\n");
        return 2;
    }
    if (large)
        kv::testserver::setDemoStoreSize(kv::testserver::DemoStoreSize::large);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // "abc" and "-1" fail to parse, while 70000 parses but is out of range; without the limit the
    // quint16 cast below would turn it into 4464.
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "kelvaro-testserver: --port needs a number from 0 to 65535\n");
        return 2;
    }

    kv::testserver::TestServer server;
    server.setDemoMode(parser.isSet(demoOption));
    server.setConcurrentReads(parser.isSet(concurrentReadsOption));
    kv::testserver::registerDefaultRoutes(server);
    // The demo routes come in addition to the default ones, which are registered in both modes.
    if (parser.isSet(demoOption)) {
        kv::testserver::registerDemoRoutes(server);
        kv::testserver::registerSsoRoutes(server);
    }
    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "kelvaro-testserver: cannot listen on 127.0.0.1:%u: %s\n", port,
            qUtf8Printable(server.errorString()));
        return 1;
    }
    // The port is asked from the server because a requested 0 does not tell which one was picked.
    std::printf("listening on http://127.0.0.1:%u\n", uint(server.port()));
    // Output to a pipe is usually buffered, so without the flush a script waiting for this line
    // might not see it while the loop runs.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
