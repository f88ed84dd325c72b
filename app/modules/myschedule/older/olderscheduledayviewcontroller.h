#pragma once

#include "availableshiftsfilterviewmodel.h"
#include "olderschedulecoworkersviewcontroller.h"
#include "olderschedulenotecontroller.h"
#include "olderschedulepickupviewcontroller.h"
#include "olderschedulereleaseviewcontroller.h"
#include "olderschedulerows.h"
#include "olderscheduleswapviewcontroller.h"

#include "shell/analytics/analyticseventlogger.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicomponents/scene/screenrequest.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <QCoro/QCoroFwd>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class KVDataCache;
class OlderScheduleHost;
struct ShiftDTO;

namespace older {
class Schedule;
class Shift;
struct ClientShift;
} // namespace older

/**
 * The oldest schedule's day detail: day part by day part, the user's own shifts with what may be done
 * with them, the shifts to pick up (through the saved filter) and the store's bulk pre-approved offers.
 * It opens the pick-up, release and swap sheets and the filter; every write goes through the older data
 * cache and then reloads the schedule through the week list, which rebuilds the day. Where the store shows
 * estimated earnings, each loaded schedule's shifts of the day are priced once and the rows show what they earn.
 */
class OlderScheduleDayViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the week list opens a day")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString timeOff READ timeOff NOTIFY rowsChanged)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** The row the page turns to: the day part the list chose; -1 leaves the page at its top. */
    Q_PROPERTY(int focusRow READ focusRow NOTIFY focusRowChanged)
    /** The pre-approved offers' banner: while the day lists one and the user has not closed it for good. */
    Q_PROPERTY(bool bulkBannerShown READ bulkBannerShown NOTIFY rowsChanged)
    /**
     * Over the day: where a coworker's offer to swap for one of the user's shifts meets a shift the user is
     * posted on ("This shift overlaps from 11:00AM to 12:00PM"); empty while none does.
     */
    Q_PROPERTY(QString overlapWarning READ overlapWarning NOTIFY rowsChanged)
    /**
     * The tablet's bar of the day's day parts, one title each: the user's shift by its start
     * ("Morning: 8:00am"), else how many shifts it has to pick up ("Midday: Shifts Available"); without the
     * day part's name where the store shows shifts beside the user's own as available.
     */
    Q_PROPERTY(QStringList dayPartTitles READ dayPartTitles NOTIFY rowsChanged)
    /** The bar's day part whose coworkers everyone else lists; -1 while the bar has none of them. */
    Q_PROPERTY(int chosenDayPart READ chosenDayPart NOTIFY chosenDayPartChanged)
    /** The store's meal-and-break rules of the day are being loaded: a spinner covers the day. */
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool onAvailableShifts READ onAvailableShifts NOTIFY rowsChanged)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *offerRequest READ offerRequest CONSTANT)
    Q_PROPERTY(bool filterShown READ filterShown NOTIFY filterChanged)
    Q_PROPERTY(bool filterEmpty READ filterEmpty NOTIFY filterChanged)
    Q_PROPERTY(kv::AvailableShiftsFilterViewModel *filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(kv::OlderSchedulePickupViewController *pickup READ pickup NOTIFY sheetChanged)
    Q_PROPERTY(kv::OlderScheduleReleaseViewController *release READ release NOTIFY sheetChanged)
    Q_PROPERTY(kv::OlderScheduleSwapViewController *swap READ swap NOTIFY sheetChanged)
    /**
     * The release modal, or the one-time sheet on release to a chosen coworker before it: its page and
     * model (given to the page as `viewModel`); none while neither is up.
     */
    Q_PROPERTY(QUrl releaseFlowPage READ releaseFlowPage NOTIFY sheetChanged)
    Q_PROPERTY(QObject *releaseFlowModel READ releaseFlowModel NOTIFY sheetChanged)
    /** The flow up is the onboarding sheet, drawn over the day; otherwise the modal. */
    Q_PROPERTY(bool releaseOnboardingShown READ releaseOnboardingShown NOTIFY sheetChanged)
    /** Everyone else of the day: the coworkers who work a day part, and those who do not. */
    Q_PROPERTY(kv::OlderScheduleCoworkersViewController *coworkers READ coworkers CONSTANT)
    /** A sheet or the filter is up: the day beneath takes no touch. */
    Q_PROPERTY(bool covered READ covered NOTIFY sheetChanged)
    /** The whole note of one of the user's shifts, read-only, with the shift's owner; none while it is closed. */
    Q_PROPERTY(bool noteShown READ noteShown NOTIFY sheetChanged)
    Q_PROPERTY(kv::OlderScheduleNoteController *note READ note NOTIFY sheetChanged)

public:
    OlderScheduleDayViewController(OlderScheduleHost &host, QDate date, QObject *parent = nullptr);
    ~OlderScheduleDayViewController() override;

    [[nodiscard]] QDate date() const { return m_date; }
    /** "Wed, Dec 18", with " - Today" on the store's today. */
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString timeOff() const;
    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<OlderScheduleDetailRow> &rowModel() const { return m_rows; }
    [[nodiscard]] bool isPad() const;
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] ScreenRequest *offerRequest() { return &m_offerRequest; }

    /** Back to the week list (phones). */
    Q_INVOKABLE void close();

    [[nodiscard]] OlderScheduleCoworkersViewController *coworkers() const { return m_coworkers; }

    [[nodiscard]] bool bulkBannerShown() const;
    [[nodiscard]] QString overlapWarning() const { return m_overlapWarning; }
    [[nodiscard]] QStringList dayPartTitles() const;
    [[nodiscard]] int chosenDayPart() const;
    /** The list row heading the bar's day part of that index; -1 for none. */
    Q_INVOKABLE [[nodiscard]] int rowOfDayPart(int index) const;
    /** The bar's day part chosen: everyone else follows it (the list is turned to it by the page). */
    Q_INVOKABLE void chooseDayPart(int index);
    [[nodiscard]] bool loading() const { return m_loading; }
    /** The day lists shifts to pick up, or the filter hides them all: only then is the filter offered. */
    [[nodiscard]] bool onAvailableShifts() const { return m_onAvailableShifts; }
    Q_INVOKABLE void closeBulkBanner();

    /** Rebuilds the rows from what the data cache holds now. */
    void rebuild();
    /** The schedule was loaded again: the rows are rebuilt and everyone else is asked of the server again. */
    void scheduleReloaded();

    /**
     * The shift key of the day part the user reads: the one holding the row read (the first day part while
     * the list is not turned); empty while no day part is listed.
     */
    [[nodiscard]] QString shownDayPartKey() const
    {
        const auto &items = m_rows.items();
        const qsizetype top = std::clamp<qsizetype>(m_readRow, 0, items.size());
        // The day part heading the row, or the first one below it when the row comes before any.
        for (qsizetype i = top; i >= 0; --i)
            if (i < items.size() && items[i].key.startsWith(u"part-"))
                return items[i].key.mid(5);
        for (qsizetype i = top; i < items.size(); ++i)
            if (items[i].key.startsWith(u"part-"))
                return items[i].key.mid(5);
        return {};
    }
    [[nodiscard]] int focusRow() const { return m_focusRow; }
    /** The page turns to the heading of that day part (a shift key); nothing for one the day does not list. */
    void focusDayPart(const QString &shiftKey)
    {
        const auto &items = m_rows.items();
        const auto found = std::ranges::find_if(
            items, [&](const auto &row) { return row.key == QStringLiteral("part-") + shiftKey; });
        if (found == items.end())
            return;
        m_focusRow = int(found - items.begin());
        readRow(m_focusRow);
        Q_EMIT focusRowChanged();
    }
    /** The list was turned: the user reads that row now (the top one, or the last at the list's end). */
    Q_INVOKABLE void readRow(int row)
    {
        if (row < 0 || row == m_readRow)
            return;
        const QString before = shownDayPartKey();
        m_readRow = row;
        if (shownDayPartKey() != before)
            Q_EMIT shownDayPartChanged();
    }

    // ---- the sheets

    [[nodiscard]] OlderSchedulePickupViewController *pickup() const { return m_pickup; }
    [[nodiscard]] OlderScheduleReleaseViewController *release() const { return m_release; }
    [[nodiscard]] OlderScheduleSwapViewController *swap() const { return m_swap; }
    [[nodiscard]] QUrl releaseFlowPage() const { return m_releaseFlow.page; }
    [[nodiscard]] QObject *releaseFlowModel() const { return m_releaseFlow.model; }
    [[nodiscard]] bool releaseOnboardingShown() const { return m_releaseFlow.step == ReleaseStep::onboarding; }
    [[nodiscard]] bool covered() const
    {
        return m_pickup || m_release || m_swap || m_filter || m_note || m_releaseFlow.model;
    }
    [[nodiscard]] bool noteShown() const { return m_note != nullptr; }
    [[nodiscard]] OlderScheduleNoteController *note() const { return m_note; }
    /** Opens the whole note of the user's shift of that id; nothing without one. */
    Q_INVOKABLE void openNote(const QString &shiftId);
    Q_INVOKABLE void closeNote();
    /**
     * Records the pick-up and opens the reason sheet for the available shift of that id; a coworker's shift
     * chosen while house shifts of its day part are open asks first, unless the store lets that pass.
     */
    Q_INVOKABLE void beginPickup(const QString &shiftId);
    /**
     * Releases the user's own shift of that id: after the one-time onboarding (where the store lets a
     * shift go to a chosen coworker), the release modal where the store has partial release, otherwise
     * the release sheet with the first reason chosen.
     */
    Q_INVOKABLE void beginRelease(const QString &shiftId);
    /** The release modal tapped away or closed with Escape: it goes without a request. */
    Q_INVOKABLE void dismissReleaseModal();
    /** Opens the swap sheet for the user's own shift of that id and loads the shifts it may be swapped with. */
    Q_INVOKABLE void beginSwap(const QString &shiftId);
    /** Drops every sheet and the filter without sending anything. */
    void closeSheets();

    // ---- actions on the rows

    /** Withdraws the user's pending pick-up of an available shift, then reloads. */
    Q_INVOKABLE void cancelPendingPickup(const QString &shiftId);
    /**
     * Takes the bulk offer of that id unless it breaks the store's rules; when it does, an alert asks to
     * confirm first. Reloads once it is taken.
     */
    Q_INVOKABLE void acceptBulkOffer(const QString &shiftId);
    /** Takes the offer without asking the rules again (the user confirmed them), then reloads. */
    Q_INVOKABLE void confirmBulkOffer(const QString &shiftId);
    Q_INVOKABLE void declineBulkOffer(const QString &shiftId);
    /** Withdraws the user's release of the shift, waiting for a taker. */
    Q_INVOKABLE void cancelRelease(const QString &shiftId);
    /** Withdraws the swap of the shift: the one the user asked for, or the coworker's offer the user accepted. */
    Q_INVOKABLE void cancelSwap(const QString &shiftId);
    /** Takes a coworker's offer (its trade) to swap a shift for the user's shift of that id. */
    Q_INVOKABLE void acceptSwapOffer(const QString &shiftId, const QString &tradeId);
    /** Turns the offer down: its trade is cancelled, the user's shift stays as it is. */
    Q_INVOKABLE void denySwapOffer(const QString &shiftId, const QString &tradeId);
    /** Takes the shift a coworker asked the user to pick up, without a reason. */
    Q_INVOKABLE void acceptPickupRequest(const QString &shiftId);
    /** Declines the coworker's request, or withdraws the user's accepted answer to it. */
    Q_INVOKABLE void declinePickupRequest(const QString &shiftId);
    /** Takes or declines a shift the store offers the user; a failure is told and leaves the day as it was. */
    Q_INVOKABLE void acceptOffer(const QString &shiftId);
    Q_INVOKABLE void rejectOffer(const QString &shiftId);
    /** "1 available slot", "3 available slots". */
    [[nodiscard]] static QString slotsText(std::int64_t count);

    // ---- the filter of available shifts

    [[nodiscard]] bool filterShown() const { return m_filter != nullptr; }
    /** No saved filter, or an empty one: the day's available shifts show unfiltered. */
    [[nodiscard]] bool filterEmpty() const;
    [[nodiscard]] AvailableShiftsFilterViewModel *filter() const { return m_filter.get(); }
    /** Opens the filter sheet on the saved filter, with the user's jobs, schedules and locations. */
    Q_INVOKABLE void openFilter();
    /** The sheet closes and the saved filter stays. */
    Q_INVOKABLE void closeFilter();
    /** The user's Cancel: recorded, then as closeFilter(). */
    Q_INVOKABLE void cancelFilter();
    /** Done: the edited filter is saved and the day's available shifts show through it. */
    Q_INVOKABLE void applyFilter();
    /** Saves an empty filter and shows the day's available shifts unfiltered. */
    Q_INVOKABLE void resetFilter();

Q_SIGNALS:
    void rowsChanged();
    void loadingChanged();
    void chosenDayPartChanged();
    /** The user reads another day part of the list now. */
    void shownDayPartChanged();
    void focusRowChanged();
    void filterChanged();
    void sheetChanged();

private:
    [[nodiscard]] std::shared_ptr<older::Shift> availableShift(const QString &shiftId) const;
    [[nodiscard]] std::shared_ptr<older::Shift> bulkOfferShift(const QString &shiftId) const;
    /** The day part's open shifts as its rows list them, for the day part holding that available shift. */
    [[nodiscard]] std::vector<std::shared_ptr<older::Shift>> filteredOpenShiftsWith(const QString &shiftId) const;
    /** The reason sheet for the available shift of that id, as it is at this moment. */
    void openPickupSheet(const QString &shiftId);
    /** The offers of the key when the store has them switched on; none otherwise. */
    [[nodiscard]] std::vector<std::shared_ptr<older::Shift>> bulkOffersFor(const QString &shiftKey) const;
    /** The user's own shift of that id on the day, a pick-up asked of the user directly included. */
    [[nodiscard]] std::shared_ptr<older::Shift> ownShift(const QString &shiftId) const;
    void appendOwnRows(QList<OlderScheduleDetailRow> &rows, const older::Shift &shift, const older::Schedule &schedule,
        bool withEnd, const QString &storeName) const;
    /** Sends one trade of the older road on the day shown; the schedule reloads once it is taken. */
    void sendTrade(std::function<QCoro::Task<bool>(KVDataCache &cache, QDate date)> send);
    void answerOffer(const QString &shiftId, bool accept);
    /** The release modal or, without it, the release sheet, for the user's own shift of that id. */
    void navigateToRelease(const QString &shiftId);
    void openReleaseSheet(const QString &shiftId);
    enum class ReleaseStep { none, onboarding, modal };
    /** Shows a step of the release flow in place of the one up; an empty flow shows nothing. */
    void presentReleaseFlow(ReleaseStep step, const QString &shiftId, QUrl page, std::unique_ptr<QObject> model);
    /** The step of that presentation asked to go, or went through. */
    void releaseFlowEnded(int presentation, bool released);
    void dropReleaseFlow();
    class ReleaseFlowHooks;
    /** Ends a sheet: it goes once its own handler has returned. */
    template <class Sheet> void dropSheet(Sheet *&sheet);
    /**
     * The store's meal-and-break rules and the user's posted records of the day's own shifts (their labour
     * positions), then the rows again; what cannot be loaded only leaves its line out.
     */
    QCoro::Task<void> loadShiftDetails();
    /**
     * The first offer of a coworker's to swap for one of the user's shifts of the day, against the user's
     * posted records: where its times meet the first record they meet, told as the warning; empty otherwise.
     */
    [[nodiscard]] QString swapOfferOverlap(const older::Schedule &schedule) const;
    /** The labour positions of an own shift from its posted record, short names joined; none without any. */
    [[nodiscard]] std::optional<QString> positionsText(const older::Shift &shift) const;
    /** The labour positions line of an own shift from its posted record; empty without one. */
    [[nodiscard]] QString positionsLine(const older::Shift &shift) const;

    /**
     * Writes the estimated earnings on the groups' shifts (one pricing per group, as the store's week
     * with the shift in), then builds the rows again; what cannot be priced shows without earnings.
     */
    QCoro::Task<void> priceShifts(std::vector<std::vector<std::shared_ptr<older::Shift>>> groups);

    /** What the day's first row tells the analytics when the day is viewed. */
    struct ViewedEvent {
        /** The available shifts are viewed rather than a shift's details. */
        bool available = false;
        QString state;
        AnalyticsEventLogger::ShiftFacts facts;
        int shiftCount = 0;
        bool filters = false;
    };
    /** The event of one of the user's shifts by its trade state; none for a pick-up asked of the user. */
    [[nodiscard]] std::optional<ViewedEvent> viewedEventFor(const older::Shift &shift, const QString &time) const;
    /** Sends the day's viewed event once, with what the first row shows. */
    void logViewed();
    [[nodiscard]] AnalyticsEventLogger analytics() const;

    OlderScheduleHost &m_host;
    QDate m_date;
    GadgetListModel<OlderScheduleDetailRow> m_rows;
    /** The row the user reads, as the list was turned. */
    int m_readRow = 0;
    int m_focusRow = -1;
    bool m_bulkOffersListed = false;
    bool m_onAvailableShifts = false;
    ScreenRequest m_request;
    /** An offered shift's answer: its failure reads as the pick-up it was. */
    ScreenRequest m_offerRequest;
    OlderSchedulePickupViewController *m_pickup = nullptr;
    OlderScheduleReleaseViewController *m_release = nullptr;
    OlderScheduleSwapViewController *m_swap = nullptr;
    struct ReleaseFlow {
        ReleaseStep step = ReleaseStep::none;
        QString shiftId;
        QUrl page;
        /** Owned; it goes with deleteLater(), as its page may still be reading it. */
        QObject *model = nullptr;
        /** Counts the presentations: a late answer of one already gone is ignored. */
        int presentation = 0;
    } m_releaseFlow;
    OlderScheduleCoworkersViewController *m_coworkers = nullptr;
    OlderScheduleNoteController *m_note = nullptr;
    std::optional<ViewedEvent> m_viewed;
    QString m_overlapWarning;
    /** A day part of the tablet's bar: its shift key, its title and its place among the store's day parts. */
    struct DayPartSegment {
        QString key;
        QString title;
        int partIndex = 0;
    };
    std::vector<DayPartSegment> m_dayPartSegments;
    bool m_loading = true;
    bool m_viewedLogged = false;
    /** The schedule whose shifts of the day were last handed to the pricing: each load's are priced once. */
    std::weak_ptr<const older::Schedule> m_pricedSchedule;
    /** The user's posted shift records around the day, as the shift service has them. */
    std::vector<std::shared_ptr<ShiftDTO>> m_postedRecords;
    std::unique_ptr<AvailableShiftsFilterViewModel, void (*)(AvailableShiftsFilterViewModel *)> m_filter{
        nullptr, [](AvailableShiftsFilterViewModel *m) { m->deleteLater(); }};
};

} // namespace kv
