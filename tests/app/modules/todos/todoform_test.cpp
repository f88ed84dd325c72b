// The to-do form's due-date picker, driven without QML at a pinned moment: it opens on the to-do's own
// day (an overdue one too), offers the days from the store's today to ten years ahead, answers the
// chosen day at the chosen time in the store's zone, never before the moment it opened, and Cancel keeps
// the due date.

#include "todos/todoformviewcontroller.h"
#include "todos/todomodel.h"
#include "todos/todomodelenvironment.h"
#include "todos/todosenvironment.h"

#include "foundation/calendar.h"
#include "foundation/deviceenvironment.h"
#include "kvkit/dto/calendar/storewalltime.h"
#include "uicomponents/pickers/datepickercontroller.h"
#include "uicore/choosers/kvdatepickerviewcontroller.h"
#include "uicore/forms/formmodel.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kv::todos {
namespace {

using namespace Qt::StringLiterals;

const QString formTestZone = u"America/New_York"_s;

/** A store in New York; the user may not assign to-dos to others. */
class FormTestEnvironment final : public ToDosEnvironment, public ToDoModelEnvironment {
public:
    QString storeTimeZone() override { return formTestZone; }
    int weekStart() override { return 1; }
    QString userFullName() override { return {}; }
    bool mayAssign() override { return false; }
    void scheduleAlert(const LocalNotificationRequest &) override {}
    void logToDoViewed() override {}
    void trackScreen(const QString &) override {}
    void trackEvent(const QString &, const QString &, const QString &) override {}
    bool isReachable() override { return true; }
    std::int64_t userId() override { return 502; }
};

class ToDoFormDuePicker : public testing::Test {
protected:
    void SetUp() override
    {
        // The device is in Berlin; the store's day is Wednesday 16 December 2026, 14:05 in New York.
        device.timeZoneId = u"Europe/Berlin"_s;
        device.localeId = u"en_US"_s;
        device.clock = fixedClock(opened);
        pinned.emplace(device);
        const auto environment = std::make_shared<FormTestEnvironment>();
        ToDoModel::Dependencies modelDeps;
        modelDeps.environment = environment;
        form.emplace(ToDoFormViewController::Dependencies{
            std::make_shared<ToDoModel>(std::move(modelDeps)), environment, false, {}, {}});
    }

    /** The picker the due row opens, loaded as its page would load it. */
    KVDatePickerViewController *openPicker()
    {
        form->form()->tap(u"due"_s);
        KVDatePickerViewController *picker = form->dueDatePicker();
        if (picker)
            picker->loadViewIfNeeded();
        return picker;
    }

    [[nodiscard]] static Instant at(int month, int day, int hour, int minute)
    {
        return test::at(formTestZone, 2026, month, day, hour, minute);
    }

    /** The to-do the form edits: one of the user's own, due `due`. */
    [[nodiscard]] static older::ToDoItemDTO ownToDo(Instant due)
    {
        older::ToDoItemDTO toDo;
        toDo.toDoId = 951;
        toDo.subject = u"Restock the napkin station"_s;
        toDo.creatorId = 502;
        toDo.assigneeId = 502;
        toDo.dueDate = due;
        return toDo;
    }

    /** The day cell of the shown month with that day number. */
    static int rowOf(KVDatePickerViewController &picker, int day) { return picker.grid()->rowOf(day); }

    const Instant opened = at(12, 16, 14, 5);
    DeviceEnvironment device = DeviceEnvironment::system();
    std::optional<ScopedDeviceEnvironment> pinned;
    std::optional<ToDoFormViewController> form;
};

TEST_F(ToDoFormDuePicker, OffersTheStoresTodayToTenYearsAheadOnAMonthGrid)
{
    ASSERT_TRUE(form->openEdit(ownToDo(at(12, 17, 9, 30)), {}));
    KVDatePickerViewController *picker = openPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->timeZoneName(), formTestZone) << "the store's zone, not the device's";
    const Calendar &calendar = picker->storeCalendar();
    EXPECT_EQ(calendar.compare(*picker->earliestSelectebleDate(), opened, CalendarComponent::day), 0);
    EXPECT_EQ(calendar.compare(*picker->latestSelectableDate(), at(12, 16, 12, 0), CalendarComponent::day), 1);
    EXPECT_EQ(calendar.component(CalendarComponent::year, *picker->latestSelectableDate()), 2036);
    EXPECT_EQ(calendar.component(CalendarComponent::month, *picker->latestSelectableDate()), 12);
    EXPECT_EQ(calendar.component(CalendarComponent::day, *picker->latestSelectableDate()), 16);

    // Done unchanged: the due date as it was, to the minute.
    picker->doneButtonPressed();
    EXPECT_EQ(form->dueDatePicker(), nullptr) << "Done closes the picker";
    EXPECT_EQ(form->draft()->dueDate, at(12, 17, 9, 30));

    // A month and a day on: the chosen day at the to-do's time.
    picker = openPicker();
    ASSERT_TRUE(picker);
    picker->grid()->showNextMonth();
    picker->grid()->selectDay(rowOf(*picker, 18));
    picker->doneButtonPressed();
    EXPECT_EQ(form->draft()->dueDate, test::at(formTestZone, 2027, 1, 18, 9, 30));
}

TEST_F(ToDoFormDuePicker, AnOverdueToDoOpensOnItsDayAndMovesNeverBeforeTheOpeningMoment)
{
    ASSERT_TRUE(form->openEdit(ownToDo(at(12, 14, 9, 0)), {}));
    KVDatePickerViewController *picker = openPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->selectedDate(), at(12, 14, 9, 0)) << "the overdue day is where the picker opens";
    EXPECT_EQ(picker->dueDate(), at(12, 14, 9, 0)) << "nothing is pulled up before the user chooses";
    EXPECT_TRUE(picker->doneEnabled());

    // Today: 09:00 has passed, so the answer is the moment the picker opened.
    picker->grid()->selectDay(rowOf(*picker, 16));
    EXPECT_EQ(picker->dueDate(), at(12, 16, 14, 5));
    picker->doneButtonPressed();
    EXPECT_EQ(form->draft()->dueDate, at(12, 16, 14, 5));

    // Yesterday cannot be chosen any more; Cancel keeps the due date.
    picker = openPicker();
    ASSERT_TRUE(picker);
    const QModelIndex yesterday = picker->grid()->index(rowOf(*picker, 15));
    EXPECT_FALSE(picker->grid()->data(yesterday, DatePickerController::IsEnabledRole).toBool());
    picker->grid()->selectDay(rowOf(*picker, 24));
    picker->cancelButtonPressed();
    EXPECT_EQ(form->dueDatePicker(), nullptr);
    EXPECT_EQ(form->draft()->dueDate, at(12, 16, 14, 5));
}

TEST_F(ToDoFormDuePicker, OnlyTheCreatorMovesTheDueDate)
{
    older::ToDoItemDTO assigned = ownToDo(at(12, 17, 9, 30));
    assigned.creatorId = 501;
    ASSERT_TRUE(form->openEdit(assigned, {}));
    EXPECT_FALSE(form->form()->row(u"due"_s)->enabled);
    EXPECT_EQ(openPicker(), nullptr);
}

} // namespace
} // namespace kv::todos
