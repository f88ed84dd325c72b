// A second process standing in for the widget and the intents: reads what the app's layers wrote to the
// shared group folder, without any network.
//   contacts          prints "<count> <first contact's first name>", or "none"
//   ewa               prints "<state> token:<yes|no>", or "none"
//   balances <id>     prints the first balance's available hours, or "none"
#include "foundation/clock.h"
#include "dto/account/zantoorganizationconfigdto.h"
#include "dto/contacts/contactdto.h"
#include "dto/timeoff/ptobalancecontainer.h"
#include "mobilecore/cachelayers/contactscachelayer.h"
#include "mobilecore/cachelayers/ewacachelayer.h"
#include "mobilecore/cachelayers/timeoffcachelayer.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/keychaingateway.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    // On the test's pinned moment, as the app that wrote what it reads.
    kv::pinClockFromEnvironment();
    QCoreApplication app(argc, argv);
    kv::KeychainGateway::setHostedAppBundleId(QStringLiteral("com.kelvaro.kelvaro"));
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    // The reader's own small graph: a network manager, but no server address, no session.
    QNetworkAccessManager manager;
    const kv::NetworkEnvironment network(&manager, nullptr);
    QString out = QStringLiteral("none");
    if (args[1] == QStringLiteral("contacts")) {
        kv::ContactsCacheLayer layer(network, {});
        if (const auto contacts = layer.contactsCache().validatedStoreValue(); contacts && !contacts->empty())
            out = QString::number(contacts->size()) + u' ' + contacts->front().firstName.value_or(QString());
    } else if (args[1] == QStringLiteral("ewa")) {
        kv::EWACacheLayer layer(network, {});
        if (const auto config = layer.zantoOrganizationConfig().validatedStoreValue())
            out = config->state.value_or(QString()) + QStringLiteral(" token:")
                + (config->onboardingToken ? QStringLiteral("yes") : QStringLiteral("no"));
    } else if (args[1] == QStringLiteral("balances") && args.size() == 3) {
        kv::TimeOffCacheLayer layer(network, {});
        const auto kept = layer.ptoBalancesCache(args[2].toLongLong()).validatedStoreValue();
        if (kept && !kept->value.empty())
            out = QString::number(kept->value.front()->availableHours);
    } else {
        return 2;
    }
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    return 0;
}
