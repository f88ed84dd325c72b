#pragma once

#include "foundation/qmlid.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

namespace kv {

/**
 * One entry of the pre-approved offers list: a day's title, or a card of that day. A card's facts come
 * as three parallel lists (caption, value, icon) per detail list.
 */
struct PreapprovedOfferRow {
    Q_GADGET
    QML_VALUE_TYPE(preapprovedOfferRow)
    Q_PROPERTY(bool isHeader MEMBER isHeader CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    // QML numbers hold every shift id exactly.
    Q_PROPERTY(QString shiftId READ shiftIdText CONSTANT)
    Q_PROPERTY(QString jobName MEMBER jobName CONSTANT)
    Q_PROPERTY(QString timeInterval MEMBER timeInterval CONSTANT)
    Q_PROPERTY(QString locationName MEMBER locationName CONSTANT)
    Q_PROPERTY(QString estimatedEarnings MEMBER estimatedEarnings CONSTANT)
    Q_PROPERTY(QStringList primaryTitles MEMBER primaryTitles CONSTANT)
    Q_PROPERTY(QStringList primaryTexts MEMBER primaryTexts CONSTANT)
    Q_PROPERTY(QStringList primarySymbols MEMBER primarySymbols CONSTANT)
    Q_PROPERTY(QStringList secondaryTitles MEMBER secondaryTitles CONSTANT)
    Q_PROPERTY(QStringList secondaryTexts MEMBER secondaryTexts CONSTANT)
    Q_PROPERTY(QStringList secondarySymbols MEMBER secondarySymbols CONSTANT)

public:
    bool isHeader = false;
    QString title;
    qint64 shiftId = 0;
    QString jobName;
    QString timeInterval;
    QString locationName;
    QString estimatedEarnings;
    QStringList primaryTitles;
    QStringList primaryTexts;
    QStringList primarySymbols;
    QStringList secondaryTitles;
    QStringList secondaryTexts;
    QStringList secondarySymbols;

    [[nodiscard]] QString shiftIdText() const { return qmlid::text(shiftId); }
    [[nodiscard]] QString diffIdentifier() const
    {
        return isHeader ? QStringLiteral("day:") + title : QStringLiteral("shift:") + QString::number(shiftId);
    }
    bool operator==(const PreapprovedOfferRow &) const = default;
};

} // namespace kv
