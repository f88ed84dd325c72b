/*
 * Supplies a default plugin list and activity callback, plus a JSON pretty printer. The default
 * constructor delegates to the one taking plugins, so both start with the logging callback.
 */
#include "mobilecore/network/kvtargethelper.h"

#include "mobilecore/network/networklogging.h"
#include "mobilecore/network/networkloggerplugin.h"

#include <QJsonDocument>

namespace kv {

namespace {
void defaultActivity(NetworkActivityChange change)
{
    qCInfo(lcNetwork).noquote() << (change == NetworkActivityChange::began ? "began" : "ended");
}
} // namespace

KVBaseTargetHelper::~KVBaseTargetHelper() = default;

KVTargetHelper::KVTargetHelper()
    : KVTargetHelper({std::make_shared<NetworkLoggerPlugin>(NetworkLoggerPlugin::Options{true, {}})})
{
}

KVTargetHelper::KVTargetHelper(std::vector<std::shared_ptr<RequestPlugin>> plugins)
    : m_plugins(std::move(plugins)), m_activity(&defaultActivity)
{
}

KVTargetHelper::~KVTargetHelper() = default;

QByteArray KVTargetHelper::JSONResponseDataFormatter(const QByteArray &data)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !(document.isObject() || document.isArray()))
        return data;
    // The text is rebuilt from Qt's JSON model, so object members come out sorted by key, not in
    // the order received.
    return document.toJson(QJsonDocument::Indented);
}

} // namespace kv
