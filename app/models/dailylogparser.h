#pragma once

#include "models/envelope.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kv::older {

/**
 * A module of the XML daily-log setup. For issues and for subjects the two order lists have the same
 * length, and the i-th name is the map's value for the i-th id.
 */
struct DailyLogModule {
    QString mid;
    QString name;
    QHash<QString, QString> issues;
    QHash<QString, QString> subjects;
    QStringList issuesOrder;
    QStringList subjectsOrder;
    QStringList issueNamesOrder;
    QStringList subjectNamesOrder;
};

/**
 * Reads the XML daily-log setup: one DailyLogModule per "module" element (its "id" attribute and
 * "name" child), with its "subject" and "issue" children (an "id" attribute and the name as text)
 * in document order.
 */
class DailyLogParser : public Envelope {
public:
    [[nodiscard]] static DailyLogParser initWithData(QByteArrayView data);

    std::vector<DailyLogModule> modules;

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    [[nodiscard]] QStringList acceptedRootElements() const override;
    void discardParsedContent() override;

private:
    std::optional<DailyLogModule> m_module;
    QString m_itemId;
};

} // namespace kv::older
