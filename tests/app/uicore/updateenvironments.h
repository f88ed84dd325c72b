#pragma once

#include "uicore/update/updatepromptenvironment.h"
#include "uicore/update/updaterequiredenvironment.h"
#include "uicore/update/updaterequiredmanager.h"

#include <QList>
#include <QNetworkAccessManager>

namespace kv::test {

/** A server address the test names, and its clock when it gives one; the real one otherwise. */
class FixedUpdateRequiredEnvironment final : public UpdateRequiredEnvironment {
public:
    explicit FixedUpdateRequiredEnvironment(QString server, const QDateTime *clock = nullptr)
        : m_server(std::move(server)), m_clock(clock)
    {
    }

    QString serverAddress() override { return m_server; }
    QDateTime now() override { return m_clock ? *m_clock : QDateTime::currentDateTime(); }

private:
    QString m_server;
    const QDateTime *m_clock;
};

/** The store lookup at an address the test serves, and the pages the prompt opened. */
class RecordingUpdatePromptEnvironment final : public UpdatePromptEnvironment {
public:
    RecordingUpdatePromptEnvironment(QNetworkAccessManager *network, QUrl lookup)
        : m_network(network), m_lookup(std::move(lookup))
    {
    }

    std::unique_ptr<AppStoreServiceProtocol> makeStoreService() override
    {
        return std::make_unique<AppStoreService>(m_network, m_lookup, QStringLiteral("com.kelvaro.app"));
    }
    void openUrl(const QUrl &url) override { opened.append(url); }
    QUrl storePage(std::int64_t appId) override
    {
        return QUrl(QStringLiteral("https://store.example/app/") + QString::number(appId));
    }

    QList<QUrl> opened;

private:
    QNetworkAccessManager *m_network;
    QUrl m_lookup;
};

} // namespace kv::test
