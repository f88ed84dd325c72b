// A second process standing in for the widget: it shares only the group folder with the app and prints
// what it finds there, one "key=value" line each:
//   useCache=<0|1>   config=<schedule names>   shifts=<ids>   layerShifts=<ids> | layerError=<text>
// Arguments: <start> <end> <employee id> of the own-shifts request the app made through its layer.
#include "foundation/clock.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shiftdto.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/upcoming/shiftglancewidgetcache.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

QString ids(const std::vector<kv::ShiftDTOPtr> &shifts)
{
    QStringList out;
    for (const auto &shift : shifts)
        out << QString::number(shift->shiftID);
    return out.join(u',');
}

void print(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

struct LayerAnswer {
    std::vector<kv::ShiftDTOPtr> shifts;
    QString error;
};

QCoro::Task<LayerAnswer> ownShifts(kv::MyScheduleCacheLayer *layer, QString start, QString end, qint64 employee)
{
    LayerAnswer answer;
    try {
        auto load = layer->getShifts(kv::RefreshPolicy::useCache, start, end, employee);
        auto shifts = co_await std::move(load);
        answer.shifts = std::move(shifts);
    } catch (const std::exception &error) {
        answer.error = QString::fromUtf8(error.what());
    }
    co_return answer;
}

} // namespace

int main(int argc, char **argv)
{
    // On the test's pinned moment, as the app that wrote what it reads.
    kv::pinClockFromEnvironment();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;

    // The widget's own small graph: a network path, its network manager, but no session and no
    // server address, so only the app's files can answer.
    auto *source = new kv::ManualPathSource;
    kv::ReachabilityBridge reachability{std::unique_ptr<kv::NetworkPathSource>(source)};
    reachability.startMonitoring();
    source->setPath({kv::NetworkPath::Status::satisfied, false, false});
    QNetworkAccessManager manager;
    const kv::NetworkEnvironment network{&manager, nullptr, &reachability};

    kv::ShiftGlanceWidgetCache widget;
    print(QStringLiteral("useCache=") + (widget.shouldUseCache() ? u'1' : u'0'));
    QStringList names;
    if (const auto config = widget.getConfig())
        for (const auto &schedule : config->schedules)
            names << schedule->name;
    print(QStringLiteral("config=") + names.join(u','));
    const auto shifts = widget.getShifts();
    print(QStringLiteral("shifts=") + (shifts ? ids(*shifts) : QString()));

    kv::MyScheduleCacheLayer layer{network, std::weak_ptr<kv::AuthSession>()};
    const LayerAnswer answer = QCoro::waitFor(ownShifts(&layer, args[1], args[2], args[3].toLongLong()));
    print(answer.error.isEmpty() ? QStringLiteral("layerShifts=") + ids(answer.shifts)
                                 : QStringLiteral("layerError=") + answer.error);
    widget.setShouldUseCache(false);
    return 0;
}
