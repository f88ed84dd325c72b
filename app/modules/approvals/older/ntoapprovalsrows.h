#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <qqmlregistration.h>

#include <algorithm>
#include <vector>

namespace kv {

/** One row of the older approvals list, with its section's title on the first row of each section. */
struct NTOApprovalsRow {
    Q_GADGET
    QML_VALUE_TYPE(ntoApprovalsRow)
    Q_PROPERTY(QString rowId MEMBER rowId CONSTANT)
    Q_PROPERTY(QString section MEMBER section CONSTANT)
    Q_PROPERTY(QString sectionTitle MEMBER sectionTitle CONSTANT)
    Q_PROPERTY(bool isFirstInSection MEMBER isFirstInSection CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString line1 MEMBER line1 CONSTANT)
    Q_PROPERTY(QString line2 MEMBER line2 CONSTANT)
    Q_PROPERTY(QString line3 MEMBER line3 CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QUrl imageUrl MEMBER imageUrl CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString wellnessIcon MEMBER wellnessIcon CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString rowId;
    /** "TimeOff", "Trade", "Image", "Availability" or "VXQAvailability". */
    QString section;
    QString sectionTitle;
    bool isFirstInSection = false;
    QString caption;
    QString name;
    QString line1;
    QString line2;
    QString line3;
    QString icon;
    QUrl imageUrl;
    /** A release's number of pick-ups; empty otherwise. */
    QString badge;
    QString wellnessIcon;
    bool selected = false;

    [[nodiscard]] QString diffIdentifier() const { return rowId; }
    bool operator==(const NTOApprovalsRow &) const = default;
};

/** Another request, of any employee, whose period overlaps the one shown. */
struct NTOApprovalsOverlapRow {
    Q_GADGET
    QML_VALUE_TYPE(ntoApprovalsOverlapRow)
    Q_PROPERTY(QString rowId MEMBER rowId CONSTANT)
    Q_PROPERTY(QString nameText MEMBER nameText CONSTANT)
    Q_PROPERTY(QString typeText MEMBER typeText CONSTANT)
    Q_PROPERTY(QString datesText MEMBER datesText CONSTANT)
    Q_PROPERTY(QString dayPartsText MEMBER dayPartsText CONSTANT)
    Q_PROPERTY(QString createdText MEMBER createdText CONSTANT)
    Q_PROPERTY(QString reasonText MEMBER reasonText CONSTANT)
    Q_PROPERTY(QString stateText MEMBER stateText CONSTANT)
    Q_PROPERTY(QString stateColor MEMBER stateColor CONSTANT)
    Q_PROPERTY(bool expanded MEMBER expanded CONSTANT)

public:
    QString rowId;
    /** The name of the employee who made it. */
    QString nameText;
    QString typeText;
    QString datesText;
    QString dayPartsText;
    QString createdText;
    QString reasonText;
    QString stateText;
    QString stateColor;
    bool expanded = false;

    [[nodiscard]] QString diffIdentifier() const { return rowId; }
    bool operator==(const NTOApprovalsOverlapRow &) const = default;
};

/** One weekday of a weekly-availability change: what is in force and what is asked for. */
/** One day part of a weekday in a weekly-availability change: its coloured symbol, name and state. */
struct NTOAvailabilityPart {
    Q_GADGET
    QML_VALUE_TYPE(ntoAvailabilityPart)
    Q_PROPERTY(QString partName MEMBER partName CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool changed MEMBER changed CONSTANT)

public:
    QString partName;
    QString symbol;
    QString color;
    QString text;
    /** The requested state differs from the one in force. */
    bool changed = false;
    bool operator==(const NTOAvailabilityPart &) const = default;
};

/** One weekday of a weekly-availability change: each store day part in force and as requested. */
struct NTOWeeklyAvailabilityRow {
    Q_GADGET
    QML_VALUE_TYPE(ntoWeeklyAvailabilityRow)
    Q_PROPERTY(QString day MEMBER day CONSTANT)
    Q_PROPERTY(int dayOfWeek MEMBER dayOfWeek CONSTANT)
    Q_PROPERTY(QVariantList current READ currentValues CONSTANT)
    Q_PROPERTY(QVariantList requested READ requestedValues CONSTANT)
    Q_PROPERTY(bool changed READ hasChanges CONSTANT)

public:
    QString day;
    /** 1 Sunday to 7 Saturday. */
    int dayOfWeek = 0;
    std::vector<NTOAvailabilityPart> current;
    std::vector<NTOAvailabilityPart> requested;

    [[nodiscard]] QVariantList currentValues() const { return values(current); }
    [[nodiscard]] QVariantList requestedValues() const { return values(requested); }
    [[nodiscard]] bool hasChanges() const
    {
        return std::any_of(requested.begin(), requested.end(), [](const NTOAvailabilityPart &p) { return p.changed; });
    }
    [[nodiscard]] QString diffIdentifier() const { return day; }
    bool operator==(const NTOWeeklyAvailabilityRow &) const = default;

private:
    [[nodiscard]] static QVariantList values(const std::vector<NTOAvailabilityPart> &parts)
    {
        QVariantList list;
        for (const auto &part : parts)
            list << QVariant::fromValue(part);
        return list;
    }
};

/** One requested day of the paid-time-off editor. */
struct NTOApprovalsDateRow {
    Q_GADGET
    QML_VALUE_TYPE(ntoApprovalsDateRow)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString dateText MEMBER dateText CONSTANT)
    Q_PROPERTY(QString approvalTypeText MEMBER approvalTypeText CONSTANT)
    Q_PROPERTY(QString typeName MEMBER typeName CONSTANT)
    Q_PROPERTY(QString hoursText MEMBER hoursText CONSTANT)
    Q_PROPERTY(bool paid MEMBER paid CONSTANT)
    Q_PROPERTY(bool canChooseType MEMBER canChooseType CONSTANT)

public:
    int index = 0;
    QString dateText;
    QString approvalTypeText;
    QString typeName;
    QString hoursText;
    bool paid = true;
    bool canChooseType = false;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(index); }
    bool operator==(const NTOApprovalsDateRow &) const = default;
};

/** One pay week's total of the requested days' hours, unpaid days included. */
struct NTOApprovalsWeekRow {
    Q_GADGET
    QML_VALUE_TYPE(ntoApprovalsWeekRow)
    Q_PROPERTY(QString weekText MEMBER weekText CONSTANT)
    Q_PROPERTY(QString hoursText MEMBER hoursText CONSTANT)

public:
    QString weekText;
    QString hoursText;

    [[nodiscard]] QString diffIdentifier() const { return weekText; }
    bool operator==(const NTOApprovalsWeekRow &) const = default;
};

} // namespace kv
