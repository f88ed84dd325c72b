/*
 * Runs a separate reader process against the files the app side writes, to show what really
 * crosses the process boundary. The app side logs in, loads a week through its schedule cache
 * layer, waits for the layer's writes and fills the hand-over store. The reader then prints what
 * it finds, and runWidget turns that into a map. A second test repeats this around a logout and
 * another user's login.
 */
#include "kvkit/mobilecore/session/sessionharness.h"

#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftdto.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/upcoming/shiftglancewidgetcache.h"
#include "mobilecore/async/serialqueue.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The same texts go to the app's getShifts and to the reader's arguments, so both sides name the
// same request.
const QString start = QStringLiteral("2026-12-14T00:00:00");
const QString end = QStringLiteral("2026-12-21T00:00:00");

/** Runs the widget stand-in and returns its "key=value" lines. */
std::map<QString, QString> runWidget(const QStringList &arguments)
{
    QProcess widget;
    widget.start(QString::fromUtf8(KV_WIDGET_READER), arguments);
    EXPECT_TRUE(widget.waitForFinished(60000)) << widget.errorString().toStdString();
    // The reader exits with 2 when it does not get exactly three arguments.
    EXPECT_EQ(widget.exitCode(), 0) << widget.readAllStandardError().toStdString();
    std::map<QString, QString> lines;
    for (const QByteArray &line : widget.readAllStandardOutput().split('\n')) {
        // Cuts at the first equals sign, so a value may contain more of them. The empty piece
        // after the last newline has none and is skipped.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            lines[QString::fromUtf8(line.left(eq))] = QString::fromUtf8(line.mid(eq + 1));
    }
    return lines;
}

TEST(WidgetProcess, ReadsWhatTheAppsLayersAndHandOverWrote)
{
    SessionHarness harness;
    testserver::registerScheduleRoutes(harness.server);
    ASSERT_TRUE(harness.login(QStringLiteral("ann.ng"), QStringLiteral("Harbour-42")).success);

    MyScheduleCacheLayer layer(harness.network, harness.session);
    const auto config = await(layer.getConfig(RefreshPolicy::reload));
    const auto shifts = await(layer.getShifts(RefreshPolicy::reload, start, end, 77));
    // The layer writes its files on its own queue; without this wait the reader could start before
    // they exist.
    await(layer.workQ().drained());

    ShiftGlanceWidgetCache handOver;
    handOver.saveConfig(*config);
    handOver.saveShifts(shifts);
    handOver.setShouldUseCache(true);

    auto seen = runWidget({start, end, QStringLiteral("77")});
    EXPECT_EQ(seen[QStringLiteral("useCache")], QStringLiteral("1"));
    EXPECT_EQ(seen[QStringLiteral("config")], QStringLiteral("Kitchen,Front"));
    EXPECT_EQ(seen[QStringLiteral("shifts")], QStringLiteral("5001,5005,5008"));
    EXPECT_EQ(seen[QStringLiteral("layerShifts")], QStringLiteral("5001,5005,5008"))
        << seen[QStringLiteral("layerError")].toStdString();
    // The reader clears the flag as its last step, and this process must see that change.
    EXPECT_FALSE(handOver.shouldUseCache()) << "the widget took the hand-over";

    // A request the app never made has no file: the widget's own layer cannot answer it from the app's.
    seen = runWidget({start, end, QStringLiteral("83")});
    EXPECT_FALSE(seen.contains(QStringLiteral("layerShifts")));
    EXPECT_TRUE(seen.contains(QStringLiteral("layerError")));
}

// What the first user's session left for the widget goes with its logout: the next user of the device
// finds neither the handed-over shifts nor the layer files of the first.
TEST(WidgetProcess, AfterALogoutTheNextUserSeesNothingOfTheFirst)
{
    SessionHarness harness;
    testserver::registerScheduleRoutes(harness.server);
    ASSERT_TRUE(harness.login(QStringLiteral("ann.ng"), QStringLiteral("Harbour-42")).success);

    const auto layer = std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session);
    // Registering the layer is what lets purgeAll reach its files.
    harness.session->addPurgeable(layer);
    const auto config = await(layer->getConfig(RefreshPolicy::reload));
    const auto shifts = await(layer->getShifts(RefreshPolicy::reload, start, end, 77));
    await(layer->workQ().drained());
    ShiftGlanceWidgetCache handOver;
    handOver.saveConfig(*config);
    handOver.saveShifts(shifts);
    handOver.setShouldUseCache(true);
    ASSERT_EQ(
        runWidget({start, end, QStringLiteral("77")})[QStringLiteral("shifts")], QStringLiteral("5001,5005,5008"));
    // The run above switched the flag off, so the hand-over is made anew; otherwise useCache would
    // be 0 even without a purge.
    handOver.saveShifts(shifts);
    handOver.setShouldUseCache(true);

    await(harness.session->purgeAll()); // the logout
    ASSERT_TRUE(harness.login(QStringLiteral("omar.idle"), QStringLiteral("Quay-1981")).success);

    // Asks on purpose for the first user's id, the request that had a layer file before the
    // logout.
    auto seen = runWidget({start, end, QStringLiteral("77")});
    EXPECT_EQ(seen[QStringLiteral("useCache")], QStringLiteral("0"));
    EXPECT_EQ(seen[QStringLiteral("config")], QString());
    EXPECT_EQ(seen[QStringLiteral("shifts")], QString());
    EXPECT_FALSE(seen.contains(QStringLiteral("layerShifts"))) << seen[QStringLiteral("layerShifts")].toStdString();
    EXPECT_FALSE(handOver.getShifts());
}

} // namespace
} // namespace kv::test
