/*
 * Keeps a list of preferences in memory for each user and changes it as that user writes. Reads
 * and writes hold the mutex and fetch the list through recordsLocked, which copies the seed at a
 * user's first access.
 */
#include "testserver/routes/preferencebook.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

PreferenceBook::PreferenceBook(TestServer &server)
    : QObject(&server), m_seed(fixtureArray(u"preferences/preferences.json"_s))
{
    // ensure searches by this name, so the two strings must stay equal.
    setObjectName(u"PreferenceBook"_s);
}

PreferenceBook &PreferenceBook::ensure(TestServer &server)
{
    if (auto *existing = server.findChild<PreferenceBook *>(u"PreferenceBook"_s, Qt::FindDirectChildrenOnly))
        return *existing;
    return *new PreferenceBook(server);
}

void PreferenceBook::seed(QJsonArray records)
{
    const QMutexLocker lock(&m_mutex);
    m_seed = std::move(records);
}

QJsonArray &PreferenceBook::recordsLocked(const QString &user)
{
    // Needs m_mutex held. An existing list is kept, so a later seed reaches only new users.
    return m_users.try_emplace(user, m_seed).first->second;
}

QJsonArray PreferenceBook::records(const QString &user)
{
    const QMutexLocker lock(&m_mutex);
    return recordsLocked(user);
}

void PreferenceBook::write(const QString &user, Kind kind, const QJsonObject &values)
{
    const QMutexLocker lock(&m_mutex);
    QJsonArray &records = recordsLocked(user);
    for (qsizetype i = 0; i < records.size(); ++i) {
        QJsonObject record = records.at(i).toObject();
        // A record without a keyGroup reads as 0 and counts as push.
        const bool email = record.value(u"keyGroup"_s).toInteger() == -1;
        const QString key = QString::number(record.value(u"key"_s).toInteger());
        if (email != (kind == Kind::email) || !values.contains(key))
            continue;
        record.insert(u"enabled"_s, values.value(key).toBool());
        records.replace(i, record);
    }
}

} // namespace kv::testserver
