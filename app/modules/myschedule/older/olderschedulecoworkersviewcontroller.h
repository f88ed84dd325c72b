#pragma once

#include "myschedule/daydetails/myscheduleeveryoneelseviewmodel.h"
#include "uicomponents/scene/screenrequest.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

namespace kv {

class AnalyticsLoggerProtocol;
class AuthorizationProtocol;
class ContactActionsServiceProtocol;
class KVDataCache;

namespace older {
class AvailableShiftsParser;
class Shift;
} // namespace older

/**
 * Everyone else of a day of the oldest schedule: for one of the day's day parts, the coworkers who work
 * it or, on the second segment, those who do not. A tap on a coworker unfolds the contact actions (call,
 * text, e-mail, in-app message) under the row, one row at a time; a house shift has nobody to reach.
 * Changing the day part or the segment folds the row.
 */
class OlderScheduleCoworkersViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the day detail shows its coworkers")

    Q_PROPERTY(QStringList dayParts READ dayParts CONSTANT)
    Q_PROPERTY(int dayPartIndex READ dayPartIndex WRITE setDayPartIndex NOTIFY dayPartChanged)
    /** 0: working, 1: not working. */
    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY segmentChanged)
    /** "EVERYONE ELSE ON DEC 18, MORNING". */
    Q_PROPERTY(QString title READ title NOTIFY dayPartChanged)
    Q_PROPERTY(bool otherStore READ otherStore NOTIFY dayPartChanged)
    Q_PROPERTY(kv::CoworkerRowsModel *working READ working CONSTANT)
    Q_PROPERTY(kv::CoworkerRowsModel *notWorking READ notWorking CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    struct DayPart {
        QString id;
        QString name;
        /** The user works this day part in another store: its coworkers are that store's, not listed here. */
        bool otherStore = false;
    };

    struct Dependencies {
        QPointer<KVDataCache> dataCache;
        std::shared_ptr<AuthorizationProtocol> auth;
        /** Calls, texts, e-mails and messages a coworker; none does nothing. */
        std::shared_ptr<ContactActionsServiceProtocol> contactActions;
        std::shared_ptr<AnalyticsLoggerProtocol> analytics;
        /** The day shows shifts to pick up rather than the user's own: its taps are recorded as such. */
        std::function<bool()> onAvailableShifts;
    };

    /** Opens on `dayPartIndex` of the day's day parts and loads it. */
    OlderScheduleCoworkersViewController(
        Dependencies deps, QDate date, std::vector<DayPart> dayParts, int dayPartIndex, QObject *parent = nullptr);
    ~OlderScheduleCoworkersViewController() override;

    [[nodiscard]] QStringList dayParts() const;
    [[nodiscard]] int dayPartIndex() const { return m_dayPartIndex; }
    void setDayPartIndex(int index);
    [[nodiscard]] int segment() const { return m_segment; }
    void setSegment(int segment);
    [[nodiscard]] bool otherStore() const
    {
        return !m_dayParts.empty() && m_dayParts[std::size_t(m_dayPartIndex)].otherStore;
    }
    [[nodiscard]] QString title() const;
    [[nodiscard]] CoworkerRowsModel *working() const { return m_working; }
    [[nodiscard]] CoworkerRowsModel *notWorking() const { return m_notWorking; }
    [[nodiscard]] bool loading() const { return m_request.isBusy(); }

    /** Loads the coworkers of the day part shown (from the cache while it is fresh). */
    Q_INVOKABLE void load();
    /** A tap on a coworker of the list shown: unfolds the contact actions under the row, or folds them. */
    Q_INVOKABLE void toggle(int row);
    /** One of the unfolded row's contact actions. */
    Q_INVOKABLE void contact(int row, kv::CoworkerRowsModel::ContactAction action);

    /** The texts of a working coworker's trade: its status and what its job line gains (a named taker). */
    struct TradeTexts {
        QString status;
        QString released;
    };
    [[nodiscard]] static TradeTexts tradeTexts(const older::Shift &shift);

Q_SIGNALS:
    void dayPartChanged();
    void segmentChanged();
    void loadingChanged();

private:
    void show(const older::AvailableShiftsParser *parser);
    /** Folds the unfolded row of both lists. */
    void fold();
    [[nodiscard]] CoworkerRowsModel *shown() const { return m_segment == 0 ? m_working : m_notWorking; }
    [[nodiscard]] bool onAvailableShifts() const { return m_deps.onAvailableShifts && m_deps.onAvailableShifts(); }

    Dependencies m_deps;
    QDate m_date;
    std::vector<DayPart> m_dayParts;
    int m_dayPartIndex = 0;
    int m_segment = 0;
    CoworkerRowsModel *m_working;
    CoworkerRowsModel *m_notWorking;
    ScreenRequest m_request{this};
};

} // namespace kv
