#pragma once

#include "mobilecore/util/productanalyticsclient.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

namespace kv {

/**
 * The app's own analytics client: identify calls and tracked events become JSON lines, and a flush appends
 * them to one file in the app's data folder (the user's only), where the upload side (or a test) reads them.
 * Before the first identify the distinct id is a random anonymous one; a reset (the logout) removes the file.
 */
class JsonLinesAnalyticsClient final : public ProductAnalyticsClient {
public:
    /** "analytics.jsonl" in the app's data folder. */
    [[nodiscard]] static QString defaultPath();

    explicit JsonLinesAnalyticsClient(QString path = defaultPath());

    [[nodiscard]] const QString &path() const { return m_path; }

    [[nodiscard]] QString distinctId() const override;
    void identify(const QString &distinctId) override;
    void track(const QString &event, const AnalyticsProperties &properties) override;
    void flush() override;
    /** Drops the events not yet flushed and the file, then takes a new anonymous identity. */
    void reset() override;

private:
    QString m_path;
    mutable QMutex m_mutex;
    QString m_distinctId;
    QList<QByteArray> m_pending;
};

} // namespace kv
