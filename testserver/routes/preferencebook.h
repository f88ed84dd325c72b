#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>

#include <map>

namespace kv::testserver {

class TestServer;

/**
 * Each user's push and e-mail preferences as the server keeps them while it runs: first the seeded list
 * (the fixture's, or the one the demo store gives), then what the user's writes changed. One per server,
 * owned by it, safe from any thread.
 */
class PreferenceBook : public QObject {
    Q_OBJECT

public:
    enum class Kind { push, email };

    explicit PreferenceBook(TestServer &server);

    /** The server's book, made on first use. */
    [[nodiscard]] static PreferenceBook &ensure(TestServer &server);

    /** The list every user starts from (replacing the fixture's). */
    void seed(QJsonArray records);
    /** The user's preferences in the server's order. */
    [[nodiscard]] QJsonArray records(const QString &user);
    /** Sets `enabled` of the user's preferences of that kind named in `values` (decimal ids to booleans); other ids are ignored. */
    void write(const QString &user, Kind kind, const QJsonObject &values);

private:
    [[nodiscard]] QJsonArray &recordsLocked(const QString &user);

    QMutex m_mutex;
    QJsonArray m_seed;
    std::map<QString, QJsonArray> m_users;
};

} // namespace kv::testserver
