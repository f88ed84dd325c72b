#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QString>
#include <qqmlregistration.h>

#include <functional>
#include <memory>

namespace kv {

class AuthorizationProtocol;
class ContactActionsServiceProtocol;
class MyScheduleCoordinatorProtocol;
class MyScheduleDetailsServiceProtocol;
class MyScheduleEveryoneElseViewModel;
struct MyScheduleDayRow;

/**
 * The coworkers screen of one day: who works it and who is off, one list at a time under a Working /
 * Not Working control. It is opened from the details of a day the user works (scheduled) or from the
 * list for a day the user does not (unscheduled); that decides its title and its way back. It loads the
 * day each time it is shown; the control changes the list without a load.
 */
class MyScheduleEveryoneElseTabsViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the schedule coordinator opens the coworkers screen")
    Q_MOC_INCLUDE("myschedule/daydetails/myscheduleeveryoneelseviewmodel.h")

    Q_PROPERTY(DayStatus dayStatus READ dayStatus CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString backButtonTitle READ backButtonTitle CONSTANT)
    Q_PROPERTY(WorkingShiftType workingShiftSelectedItem READ workingShiftSelectedItem WRITE setWorkingShiftSelectedItem
            NOTIFY workingShiftSelectedItemChanged)
    Q_PROPERTY(bool isEmptyViewShown READ isEmptyViewShown NOTIFY listsChanged)
    Q_PROPERTY(bool isDataLoaded READ isDataLoaded NOTIFY isDataLoadedChanged)
    Q_PROPERTY(kv::MyScheduleEveryoneElseViewModel *lists READ lists CONSTANT)

public:
    enum class DayStatus { Unscheduled = 0, Scheduled = 1 };
    Q_ENUM(DayStatus)
    enum class WorkingShiftType { Working = 0, NotWorking = 1 };
    Q_ENUM(WorkingShiftType)

    struct Dependencies {
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<MyScheduleDetailsServiceProtocol> service;
        /** Calls, texts, e-mails and messages the coworkers; none offers none. */
        std::shared_ptr<ContactActionsServiceProtocol> contacts;
        bool isPad = false;
        /** Takes the screen away: a phone's stack pops, a tablet's column shows the day's details again. */
        std::function<void()> close;
    };

    /** `isAvailable`: opened from open shifts to pick up, which names the way back. */
    MyScheduleEveryoneElseTabsViewModel(Dependencies deps, std::shared_ptr<const MyScheduleDayRow> day,
        bool isAvailable, DayStatus dayStatus, QObject *parent = nullptr);
    ~MyScheduleEveryoneElseTabsViewModel() override;

    [[nodiscard]] DayStatus dayStatus() const { return m_dayStatus; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    /** "Everyone else" from a day's details; the day itself from the list. */
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString backButtonTitle() const;
    [[nodiscard]] WorkingShiftType workingShiftSelectedItem() const { return m_selected; }
    void setWorkingShiftSelectedItem(WorkingShiftType item);
    /** The chosen list is empty. */
    [[nodiscard]] bool isEmptyViewShown() const;
    /** A load has ended, through or not; until then neither list nor its empty state shows. */
    [[nodiscard]] bool isDataLoaded() const { return m_isDataLoaded; }
    [[nodiscard]] MyScheduleEveryoneElseViewModel *lists() const { return m_lists; }
    /** The store day shown ("yyyy-MM-dd"). */
    [[nodiscard]] QString day() const;

    Q_INVOKABLE void close();

Q_SIGNALS:
    void workingShiftSelectedItemChanged();
    void listsChanged();
    void isDataLoadedChanged();

protected:
    void viewWillAppear() override;

private:
    Dependencies m_deps;
    std::shared_ptr<const MyScheduleDayRow> m_day;
    bool m_isAvailable;
    DayStatus m_dayStatus;
    WorkingShiftType m_selected = WorkingShiftType::Working;
    bool m_isDataLoaded = false;
    MyScheduleEveryoneElseViewModel *m_lists;
};

} // namespace kv
