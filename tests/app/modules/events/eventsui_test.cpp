// The real app offscreen against the demo store, on a phone and a tablet: the demo manager opens Events
// from the side menu and reads today's all-day and timed events over real HTTP, creates an event in the
// form, changes and deletes it from its detail, and sees a refused create, update or delete shown with its error
// while the form or the event stays.
// Pictures of each.
#include "app/main/demoappscreentest.h"
#include "app/support/selectedbackground.h"

#include "events/eventsdetailviewmodel.h"
#include "events/eventsformviewmodel.h"
#include "events/eventsviewmodel.h"

#include "mobilecore/util/analyticsevent.h"
#include "mobilecore/util/analyticslogger.h"
#include "shell/registry/registry.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicomponents/theme/color.h"
#include "kvkit/uicomponents/quickscene.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStandardPaths>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <functional>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_EventsPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int eventsScreenModule = 7;

class EventsScreens : public test::DemoAppScreenTest {
protected:
    void snap(const QString &name)
    {
        QTest::qWait(600);
        picture(u"reports"_s, u"events-"_s + name);
    }

    /** The bodies sent to the calendar with that method, in order. */
    [[nodiscard]] QList<QJsonObject> sent(const QByteArray &method) const
    {
        QList<QJsonObject> bodies;
        for (const auto &request : server.requests())
            if (request.method == method && request.path.startsWith(u"/kv/rest/qtl/calendar"_s))
                bodies.append(QJsonDocument::fromJson(request.body).object());
        return bodies;
    }

    [[nodiscard]] QList<QString> eventTitles(const EventsViewModel &model) const
    {
        QList<QString> out;
        for (const EventsListRow &row : model.rowModel().items())
            if (row.kind == 1)
                out.append(row.title);
        return out;
    }

    [[nodiscard]] std::optional<EventsListRow> eventRow(const EventsViewModel &model, const QString &title) const
    {
        for (const EventsListRow &row : model.rowModel().items())
            if (row.kind == 1 && row.title == title)
                return row;
        return std::nullopt;
    }

    /** A finger pulls the list well down from its top and lets go. */
    void pullDown()
    {
        QQuickItem *list = item(u"eventsList"_s);
        ASSERT_TRUE(list);
        list->setProperty("contentY", 0);
        QTest::qWait(200);
        test::pullDown(window, list, 30);
    }

    /** A finger pushes the list up until the item lies inside the window. */
    void scrollIntoView(const QString &objectName)
    {
        QQuickItem *list = item(u"eventsList"_s);
        ASSERT_TRUE(list);
        for (int drags = 0; drags < 40; ++drags) {
            QQuickItem *target = item(objectName);
            ASSERT_TRUE(target) << objectName.toStdString();
            const qreal bottom = target->mapToScene(QPointF(0, target->height())).y();
            if (bottom <= list->mapToScene(QPointF(0, list->height())).y())
                return;
            const QPoint start = list->mapToScene({list->width() / 2, list->height() - 40}).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, start, 16);
            for (int dy = 10; dy <= 200; dy += 10)
                QTest::mouseMove(window, start - QPoint(0, dy), 16);
            QTest::qWait(200);
            QTest::mouseMove(window, start - QPoint(0, 200), 200);
            QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(0, 200), 16);
            (void)QTest::qWaitFor([&] { return !list->property("moving").toBool(); }, 3000);
        }
        FAIL() << objectName.toStdString() << " never came into view";
    }

    /** Taps a button of the alert or sheet that shows. */
    void tapAlertButton(const QString &alertName, int button)
    {
        ASSERT_TRUE(shows(alertName));
        QTest::qWait(300);
        QQuickItem *target = test::findItem(item(alertName), u"alertButton_"_s + QString::number(button));
        ASSERT_TRUE(target);
        test::tap(window, target);
    }

    /** Chooses a day on the open day picker as a finger does: the month, the day, Done. */
    void pickDay(QDate shown, QDate day)
    {
        ASSERT_TRUE(shows(u"eventsDatePicker"_s));
        for (int months = (day.year() - shown.year()) * 12 + day.month() - shown.month(); months != 0;
             months += months < 0 ? 1 : -1) {
            ASSERT_NO_FATAL_FAILURE(tapWhenShown(months < 0 ? u"datePickerPreviousMonth"_s : u"datePickerNextMonth"_s));
        }
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"datePickerDay_"_s + QString::number(day.day())));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"datePickerDoneButton"_s));
    }

    void openEvents()
    {
        ASSERT_NO_FATAL_FAILURE(startApp(u"events"_s, false));
        ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(eventsScreenModule));
        ASSERT_TRUE(shows(u"eventsModuleScreen"_s));
        model = qobject_cast<EventsViewModel *>(moduleController());
        ASSERT_TRUE(model);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->hasLoaded() && !model->loadRequest()->isBusy(); }, 30000));
    }

    /** A phone opens on its month grid; the list of days is a tap away. */
    void showList()
    {
        if (GetParam().idiom == UserInterfaceIdiom::pad)
            return;
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->calendarMode(); }, 10000));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsModeButton"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->calendarMode(); }, 5000));
    }

    EventsViewModel *model = nullptr;
};

TEST_P(EventsScreens, ListCreateEditAndDelete)
{
    ASSERT_NO_FATAL_FAILURE(openEvents());
    ASSERT_NO_FATAL_FAILURE(showList());
    QAbstractItemModelTester tester(model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Fourteen days from the store's today; today's all-day event before its timed one.
    const QDate today = model->firstDay();
    EXPECT_GE(
        requestsTo(u"/kv/rest/qtl/calendar/view/%1/%2/%3"_s.arg(today.year()).arg(today.month()).arg(today.day())), 1);
    ASSERT_TRUE(shows(u"eventsDay_13"_s));
    EXPECT_FALSE(item(u"eventsDay_14"_s));
    const auto todays = model->eventsOfDay(0);
    ASSERT_EQ(todays.size(), 2U);
    EXPECT_TRUE(todays[0].allDay);
    EXPECT_EQ(todays[1].eventTitle, u"Truck Delivery"_s);
    ASSERT_TRUE(shows(u"eventsNoEvents_1"_s)) << "a day without events says so";
    const auto locked = eventRow(*model, u"District Manager Visit"_s);
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->locked);
    EXPECT_FALSE(model->showsLoadError());
    snap(u"list"_s);

    // The day picker starts the list at another day; today again brings back the today header.
    const auto viewPath = [](QDate day) {
        return u"/kv/rest/qtl/calendar/view/%1/%2/%3"_s.arg(day.year()).arg(day.month()).arg(day.day());
    };
    // The app's own log, once the app has named its folders; earlier tests of this process wrote to it too.
    const QString analytics
        = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s);
    const qint64 logged = QFileInfo(analytics).size();
    const auto loggedSince = [&] {
        QFile log(analytics);
        return log.open(QIODevice::ReadOnly) && log.seek(logged) ? log.readAll() : QByteArray();
    };
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsChooseDay"_s));
    ASSERT_TRUE(shows(u"eventsDatePicker"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return loggedSince().contains("Date Picker Screen"); }, 10000));
    {
        // The day picker's screen is the only one the events record; the list tracks none of its own.
        QFile log(analytics);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_FALSE(log.readAll().contains("\"Events Calendar\""));
    }
    snap(u"day-picker"_s);
    ASSERT_NO_FATAL_FAILURE(pickDay(today, today.addDays(2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(viewPath(today.addDays(2))) == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->firstDay() == today.addDays(2); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loadRequest()->isBusy(); }, 10000));
    ASSERT_EQ(model->eventsOfDay(0).size(), 1U);
    EXPECT_EQ(model->eventsOfDay(0).front().eventTitle, u"District Manager Visit"_s);
    EXPECT_TRUE(model->rowModel().items().value(0).todayText.isEmpty());
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsChooseDay"_s));
    ASSERT_NO_FATAL_FAILURE(pickDay(today.addDays(2), today));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(viewPath(today)) >= 2; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loadRequest()->isBusy(); }, 10000));
    EXPECT_FALSE(model->rowModel().items().value(0).todayText.isEmpty());
    ASSERT_TRUE(shows(u"eventsEvent_%1"_s.arg(todays[1].eventID)));

    // A new event: Done waits for a title; it starts now and ends an hour later.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsAddButton"_s));
    ASSERT_TRUE(shows(u"eventsFormTitle"_s));
    EXPECT_FALSE(model->form()->formCanSave());
    ASSERT_NO_FATAL_FAILURE(type(u"eventsFormTitle"_s, u"Staff Meeting"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->form()->formTitle() == u"Staff Meeting"_s; }, 5000));
    ASSERT_TRUE(model->form()->formEvent()->startTime && model->form()->formEvent()->endTime);

    // The description is written in the text editor its row opens, titled "Description".
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsFormDescriptionRow"_s));
    ASSERT_TRUE(shows(u"textEditorPage"_s));
    EXPECT_EQ(test::findItem(item(u"textEditorPage"_s), u"sheetNavigationTitle"_s)->property("text").toString(),
        u"Description"_s);
    ASSERT_NO_FATAL_FAILURE(type(u"textEditorArea"_s, u"Bring the new menus"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"textEditorArea"_s)->property("text").toString() == u"Bring the new menus"_s; }, 5000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"textEditorDoneButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->form()->textEditor() && !item(u"textEditorPage"_s); }, 5000));
    EXPECT_EQ(model->form()->formDescription(), u"Bring the new menus"_s);
    EXPECT_EQ(item(u"eventsFormDescription"_s)->property("text").toString(), u"Bring the new menus"_s);
    EXPECT_EQ(
        model->form()->formEvent()->endTime->secondsSince1970 - model->form()->formEvent()->startTime->secondsSince1970,
        3600);

    // The start on the day and time chooser: its hour wheel turned; an end the new start passed follows it.
    const QString startText = model->form()->formStartText();
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsFormStartRow"_s));
    ASSERT_TRUE(shows(u"datePickerPage"_s));
    ASSERT_TRUE(shows(u"datePickerHourWheel"_s));
    EXPECT_EQ(test::findItem(item(u"datePickerPage"_s), u"sheetNavigationTitle"_s)->property("text").toString(),
        u"Start Date"_s);
    snap(u"form-start-picker"_s);
    ASSERT_TRUE(test::turnWheel(window, item(u"datePickerHourWheel"_s), 2));
    {
        // A notch of the mouse wheel over the hour column turns the hours a line on, and the next a line back.
        QQuickItem *hours = item(u"datePickerHourWheel"_s);
        const int count = hours->property("count").toInt();
        ASSERT_GT(count, 0);
        const int before = hours->property("currentIndex").toInt();
        const QPointF centre = hours->mapToScene(QPointF(hours->width() / 2, hours->height() / 2));
        quint64 stamp = 5000;
        const auto notch = [&](int direction) {
            QWheelEvent wheel(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(stamp += 300);
            QCoreApplication::sendEvent(window, &wheel);
        };
        notch(-1);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return hours->property("currentIndex").toInt() == (before + 1) % count
                    && !hours->property("moving").toBool();
            },
            5000))
            << "the hours stayed at " << hours->property("currentIndex").toInt();
        notch(1);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return hours->property("currentIndex").toInt() == before && !hours->property("moving").toBool(); },
            5000));
    }
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"datePickerDoneButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->form()->datePicker() && !item(u"datePickerPage"_s); }, 5000));
    EXPECT_NE(model->form()->formStartText(), startText) << "the start is the one chosen";
    EXPECT_EQ(item(u"eventsFormStart"_s)->property("text").toString(), model->form()->formStartText());
    EXPECT_GE(
        model->form()->formEvent()->endTime->secondsSince1970, model->form()->formEvent()->startTime->secondsSince1970)
        << "the end never lies before the start";

    // While creating, the all-day switch changes only the flag: the times stay as chosen.
    const Instant chosenStart = *model->form()->formEvent()->startTime;
    const Instant chosenEnd = *model->form()->formEvent()->endTime;
    EXPECT_EQ(item(u"eventsFormAllDayText"_s)->property("text").toString(), u"All Day Off"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsFormAllDay"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->form()->formAllDay(); }, 5000));
    EXPECT_EQ(item(u"eventsFormAllDayText"_s)->property("text").toString(), u"All Day On"_s);
    EXPECT_EQ(model->form()->formEvent()->startTime->secondsSince1970, chosenStart.secondsSince1970);
    EXPECT_EQ(model->form()->formEvent()->endTime->secondsSince1970, chosenEnd.secondsSince1970);
    snap(u"form"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsFormDone"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->form()->formShown(); }, 10000));
    ASSERT_EQ(sent("POST").size(), 1);
    const QJsonObject created = sent("POST").first();
    EXPECT_EQ(created[u"title"_s].toString(), u"Staff Meeting"_s);
    EXPECT_EQ(created[u"description"_s].toString(), u"Bring the new menus"_s);
    EXPECT_TRUE(created[u"allDay"_s].toBool());
    EXPECT_EQ(created[u"startTime"_s].toInteger(), qint64(chosenStart.secondsSince1970 * 1000));
    EXPECT_EQ(created[u"endTime"_s].toInteger(), qint64(chosenEnd.secondsSince1970 * 1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return eventRow(*model, u"Staff Meeting"_s).has_value(); }, 10000));
    EXPECT_EQ(model->eventsOfDay(0).size(), 3U);
    snap(u"created"_s);

    // Its detail: edit the title, then delete it.
    const auto row = eventRow(*model, u"Staff Meeting"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsEvent_%1"_s.arg(row->id)));
    ASSERT_TRUE(shows(u"eventsDetail"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->detail()->detailTitle() == u"Staff Meeting"_s; }, 5000));
    EXPECT_TRUE(model->detail()->canEditDetail());
    {
        // "Starts: " is light, the moment after it dark.
        const QString line
            = test::findItem(item(u"eventsDetail"_s), u"eventsDetailStart"_s)->property("text").toString();
        EXPECT_TRUE(line.contains(u"color:%1;\">Starts: </span>"_s.arg(Color::lightTextColor().name(QColor::HexRgb))))
            << line.toStdString();
        EXPECT_TRUE(line.contains(u"color:%1;\">"_s.arg(Color::darkTextColor().name(QColor::HexRgb))))
            << line.toStdString();
    }
    snap(u"detail"_s);
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    // An edit cancelled goes back to the list on a phone; a tablet keeps the event beside the list.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsEditButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->form()->formShown() && model->form()->formIsEdit(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsFormCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->form()->formShown(); }, 5000));
    EXPECT_EQ(model->detail()->detailShown(), pad);
    EXPECT_TRUE(sent("PUT").isEmpty());
    if (!pad) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !item(u"eventsDetail"_s) || !item(u"eventsDetail"_s)->isVisible(); }, 5000));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsEvent_%1"_s.arg(row->id)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->detail()->detailTitle() == u"Staff Meeting"_s; }, 5000));
    }
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsEditButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->form()->formShown() && model->form()->formIsEdit(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(type(u"eventsFormTitle"_s, u" Moved"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->form()->formTitle() == u"Staff Meeting Moved"_s; }, 5000));
    {
        // While editing, the all-day switch moves both ends to the time of day now on their own days, the end an
        // hour later, whichever way it goes: off, then on again.
        const QTimeZone store("America/New_York");
        const QDate startDay = events::storeDay(*model->form()->formEvent()->startTime, store);
        for (const bool allDay : {false, true}) {
            ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsFormAllDay"_s));
            ASSERT_TRUE(QTest::qWaitFor([&] { return model->form()->formAllDay() == allDay; }, 5000));
            const Instant start = *model->form()->formEvent()->startTime;
            const Instant end = *model->form()->formEvent()->endTime;
            EXPECT_EQ(events::storeDay(start, store), startDay) << allDay;
            EXPECT_EQ(eventsDateTime(start, store).time().addSecs(3600), eventsDateTime(end, store).time()) << allDay;
            EXPECT_FALSE(events::coversWholeDays(start, end, store)) << allDay;
        }
    }
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsFormDone"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return eventRow(*model, u"Staff Meeting Moved"_s).has_value(); }, 10000));
    ASSERT_EQ(sent("PUT").size(), 1);
    if (pad) {
        EXPECT_EQ(model->detail()->detailTitle(), u"Spring Menu Launch"_s) << "beside the list: the first event again";
    } else {
        EXPECT_FALSE(model->detail()->detailShown()) << "the detail closes with its saved form";
    }

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsEvent_%1"_s.arg(row->id)));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsDeleteButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->alerts()->isVisible(); }, 5000));
    snap(u"delete-sheet"_s);
    ASSERT_NO_FATAL_FAILURE(tapAlertButton(u"eventsDeleteSheet"_s, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !eventRow(*model, u"Staff Meeting Moved"_s).has_value(); }, 10000));
    EXPECT_EQ(sent("DELETE").size(), 1);
    EXPECT_EQ(model->detail()->detailShown(), pad);

    // A locked event offers neither edit nor delete: its Delete is drawn as a button that takes no tap, and a
    // tap on it asks nothing and sends nothing.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsEvent_%1"_s.arg(locked->id)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->detail()->detailShown() && model->detail()->detailLocked(); }, 5000));
    EXPECT_FALSE(model->detail()->canEditDetail());
    EXPECT_FALSE(model->detail()->canDeleteDetail());
    QQuickItem *lockedDelete = item(u"eventsDeleteButton"_s);
    ASSERT_TRUE(lockedDelete);
    EXPECT_FALSE(lockedDelete->isEnabled());
    if (lockedDelete->isVisible()) {
        EXPECT_LT(lockedDelete->opacity(), 0.6) << "a Delete that takes no tap looks like one";
        snap(u"locked-detail"_s);
        QTest::qWait(450);
        test::tap(window, lockedDelete);
        QTest::qWait(600);
        EXPECT_FALSE(model->alerts()->isVisible()) << "no sheet for a locked event";
        EXPECT_EQ(sent("DELETE").size(), 1) << "only the deleted event's request";
    }
}

/** A write the server refuses: the error shows, and what the user had stays, in the form or in the list. */
TEST_P(EventsScreens, RefusedCreateUpdateAndDeleteShowTheirErrorAndKeepTheEvent)
{
    ASSERT_NO_FATAL_FAILURE(openEvents());
    ASSERT_NO_FATAL_FAILURE(showList());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    const auto truck = eventRow(*model, u"Truck Delivery"_s);
    ASSERT_TRUE(truck);
    const QString truckRow = u"eventsEvent_%1"_s.arg(truck->id);

    struct RefusedWrite {
        QString name;
        testserver::Method method;
        QString path;
        QByteArray verb;
        std::function<void()> act;
        QString message;
        std::function<void()> kept;
    };
    const QList<RefusedWrite> writes{
        {u"create"_s, testserver::Method::Post, u"/kv/rest/qtl/calendar"_s, "POST",
            [&] {
                ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsAddButton"_s));
                ASSERT_NO_FATAL_FAILURE(type(u"eventsFormTitle"_s, u"Refused"_s));
                ASSERT_TRUE(QTest::qWaitFor([&] { return model->form()->formCanSave(); }, 5000));
                ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsFormDone"_s));
            },
            u"The event could not be saved."_s,
            [&] {
                EXPECT_TRUE(model->form()->formShown());
                EXPECT_FALSE(model->form()->formIsEdit());
                EXPECT_EQ(model->form()->formTitle(), u"Refused"_s);
                EXPECT_FALSE(eventRow(*model, u"Refused"_s).has_value());
            }},
        {u"update"_s, testserver::Method::Put, u"/kv/rest/qtl/calendar/{id}"_s, "PUT",
            [&] {
                ASSERT_NO_FATAL_FAILURE(tapWhenShown(truckRow));
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return model->detail()->detailTitle() == u"Truck Delivery"_s; }, 5000));
                ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsEditButton"_s));
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return model->form()->formShown() && model->form()->formIsEdit(); }, 5000));
                ASSERT_NO_FATAL_FAILURE(type(u"eventsFormTitle"_s, u" Late"_s));
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return model->form()->formTitle() == u"Truck Delivery Late"_s; }, 5000));
                ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsFormDone"_s));
            },
            u"The event could not be saved."_s,
            [&] {
                EXPECT_TRUE(model->form()->formShown());
                EXPECT_TRUE(model->form()->formIsEdit());
                EXPECT_EQ(model->form()->formTitle(), u"Truck Delivery Late"_s);
                EXPECT_TRUE(model->detail()->detailShown()) << "the detail stays under its form";
                EXPECT_TRUE(eventRow(*model, u"Truck Delivery"_s).has_value());
                EXPECT_FALSE(eventRow(*model, u"Truck Delivery Late"_s).has_value());
            }},
        {u"delete"_s, testserver::Method::Delete, u"/kv/rest/qtl/calendar/{id}"_s, "DELETE",
            [&] {
                ASSERT_NO_FATAL_FAILURE(tapWhenShown(truckRow));
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return model->detail()->detailTitle() == u"Truck Delivery"_s; }, 5000));
                ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsDeleteButton"_s));
                ASSERT_NO_FATAL_FAILURE(tapAlertButton(u"eventsDeleteSheet"_s, 0));
            },
            u"The event could not be deleted."_s,
            [&] {
                EXPECT_TRUE(model->detail()->detailShown());
                EXPECT_EQ(model->detail()->detailTitle(), u"Truck Delivery"_s);
                EXPECT_TRUE(eventRow(*model, u"Truck Delivery"_s).has_value());
            }},
    };
    for (const RefusedWrite &write : writes) {
        SCOPED_TRACE(write.name.toStdString());
        server.addRoute(
            write.method, write.path,
            [](const testserver::Request &) {
                return testserver::Response::error(500, u"DOWN"_s, u"The calendar is closed for maintenance"_s);
            },
            testserver::TestServer::Access::Protected);
        const qsizetype before = sent(write.verb).size();
        ASSERT_NO_FATAL_FAILURE(write.act());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return model->alerts()->isVisible() && !model->writeRequest()->isBusy(); }, 10000));
        EXPECT_GT(sent(write.verb).size(), before) << "sent, and refused by the server";
        EXPECT_EQ(model->alerts()->message(), write.message);
        write.kept();
        snap(u"refused-"_s + write.name);

        ASSERT_NO_FATAL_FAILURE(tapAlertButton(u"alertCard"_s, 0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->alerts()->isVisible(); }, 5000));
        if (model->form()->formShown()) {
            ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsFormCancel"_s));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !model->form()->formShown(); }, 5000));
        }
        if (!pad && model->detail()->detailShown()) {
            ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsDetailClose"_s));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !model->detail()->detailShown(); }, 5000));
        }
    }
}

TEST_P(EventsScreens, MonthGridMarksTheDaysWithEventsAndListsTheChosenDay)
{
    ASSERT_NO_FATAL_FAILURE(openEvents());
    QAbstractItemModelTester tester(model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        // A tablet lists its days; it has no month grid.
        EXPECT_FALSE(model->calendarMode());
        EXPECT_FALSE(item(u"eventsModeButton"_s)->isVisible());
        EXPECT_FALSE(item(u"eventsMonthGrid"_s)->isVisible());
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->calendarMode(); }, 10000));
    ASSERT_TRUE(shows(u"eventsMonthGrid"_s));
    EXPECT_FALSE(item(u"eventsMoreDays"_s)->isVisible());
    EXPECT_FALSE(item(u"eventsChooseDay"_s)->isVisible());

    // The whole grid's days are asked for, from its first Sunday, always from the server.
    const events::MonthGrid grid = model->grid();
    EXPECT_EQ(grid.first.dayOfWeek(), 7);
    const QString gridPath
        = u"/kv/rest/qtl/calendar/view/%1/%2/%3"_s.arg(grid.first.year()).arg(grid.first.month()).arg(grid.first.day());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(gridPath) >= 1; }, 10000));
    const int today = model->gridTodayIndex();
    ASSERT_GE(today, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->gridMarks().value(today); }, 10000));
    if (today + 2 < grid.count) {
        EXPECT_FALSE(model->gridMarks().value(today + 1));
        EXPECT_TRUE(model->gridMarks().value(today + 2));
        ASSERT_TRUE(shows(u"eventsGridMark_%1"_s.arg(today + 2)));
    }
    EXPECT_FALSE(item(u"eventsGridMark_%1"_s.arg(today + 1 < grid.count ? today + 1 : today - 1))->isVisible());

    // Today is chosen: its two events list under the grid.
    EXPECT_EQ(model->gridSelectedIndex(), today);
    ASSERT_TRUE(QTest::qWaitFor([&] { return eventTitles(*model).size() == 2; }, 10000));
    EXPECT_EQ(eventTitles(*model).value(1), u"Truck Delivery"_s);
    snap(u"month-grid"_s);

    // A day without events says so; a tap on an event opens it.
    if (today + 1 < grid.count) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsGridDay_%1"_s.arg(today + 1)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->gridSelectedIndex() == today + 1; }, 5000));
        ASSERT_TRUE(shows(u"eventsNoEvents_0"_s));
        EXPECT_TRUE(eventTitles(*model).isEmpty());
        snap(u"month-grid-empty-day"_s);
    }
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsGridDay_%1"_s.arg(today)));
    // Each day is a button that says its day; from the tapped one Tab goes on to the next and Space chooses it.
    const QString todayName
        = QLocale(QLocale::English, QLocale::UnitedStates).toString(grid.first.addDays(today), u"dddd, MMMM d"_s);
    EXPECT_EQ(item(u"eventsGridDay_%1"_s.arg(today))->property("text").toString(), todayName + u", Today, Events"_s);
    if (today + 1 < grid.count) {
        QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->activeFocusItem() == item(u"eventsGridDay_%1"_s.arg(today + 1)); }, 5000));
        QTest::keyClick(window, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->gridSelectedIndex() == today + 1; }, 5000));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsGridDay_%1"_s.arg(today)));
    }
    const auto truck = eventRow(*model, u"Truck Delivery"_s);
    ASSERT_TRUE(truck);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsEvent_%1"_s.arg(truck->id)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->detail()->detailTitle() == u"Truck Delivery"_s; }, 5000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsDetailClose"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->detail()->detailShown(); }, 5000));

    // The next month asks for its own grid, with no marks until it answers.
    const QString title = model->gridTitle();
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsNextMonth"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->gridTitle() != title; }, 5000));
    const events::MonthGrid next = model->grid();
    EXPECT_EQ(next.first.dayOfWeek(), 7);
    EXPECT_GT(next.first, grid.first);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return requestsTo(u"/kv/rest/qtl/calendar/view/%1/%2/%3"_s.arg(next.first.year())
                                  .arg(next.first.month())
                                  .arg(next.first.day()))
                >= 1;
        },
        10000));
    snap(u"month-grid-next"_s);

    // The list of days and back: its headers and the next-two-weeks button show only there.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsModeButton"_s));
    ASSERT_TRUE(shows(u"eventsDay_0"_s));
    ASSERT_TRUE(shows(u"eventsMoreDays"_s));
    // Fourteen days more, twice; a pull goes back to fourteen from the same first day and reloads the marks.
    for (int more = 0; more < 2; ++more) {
        ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"eventsMoreDays"_s));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsMoreDays"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loadRequest()->isBusy(); }, 10000));
    }
    EXPECT_EQ(model->dayCount(), 42);
    EXPECT_TRUE(item(u"eventsDay_41"_s));
    const int monthLoads = requestsTo(
        u"/kv/rest/qtl/calendar/view/%1/%2/%3"_s.arg(next.first.year()).arg(next.first.month()).arg(next.first.day()));
    ASSERT_NO_FATAL_FAILURE(pullDown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->dayCount() == 14 && !model->loadRequest()->isBusy(); }, 10000));
    EXPECT_FALSE(item(u"eventsDay_14"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return requestsTo(u"/kv/rest/qtl/calendar/view/%1/%2/%3"_s.arg(next.first.year())
                                  .arg(next.first.month())
                                  .arg(next.first.day()))
                > monthLoads;
        },
        10000))
        << "the month's marks come again";
    // The day bar's words are real buttons that say what they do: the keyboard switches back to the grid too.
    for (const QString &name :
        {u"eventsModeButton"_s, u"eventsChooseDay"_s, u"eventsPreviousMonth"_s, u"eventsNextMonth"_s})
        EXPECT_TRUE(item(name)->inherits("QQuickAbstractButton")) << name.toStdString();
    EXPECT_EQ(item(u"eventsModeButton"_s)->property("text").toString(), u"Month"_s);
    QTest::qWait(450);
    item(u"eventsModeButton"_s)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->calendarMode(); }, 5000));
    EXPECT_FALSE(item(u"eventsDay_0"_s));
}

// A failed reload keeps the days already shown under the error bar, and takes away the next-two-weeks button
// until a load works again.
TEST_P(EventsScreens, AFailedReloadKeepsTheDaysAndOffersNoMoreDays)
{
    ASSERT_NO_FATAL_FAILURE(openEvents());
    ASSERT_NO_FATAL_FAILURE(showList());
    ASSERT_TRUE(shows(u"eventsDay_0"_s));
    ASSERT_NO_FATAL_FAILURE(scrollIntoView(u"eventsMoreDays"_s));
    EXPECT_TRUE(item(u"eventsMoreDays"_s)->isVisible());
    const QList<QString> shown = eventTitles(*model);
    ASSERT_FALSE(shown.isEmpty());

    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/calendar/view/{year}/{month}/{day}"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(503, u"UNAVAILABLE"_s, u"Try again later"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(pullDown());
    // A tablet tells of it in its front's banner, over the list and the detail beside it.
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    ASSERT_TRUE(shows(pad ? u"loadDataErrorBanner"_s : u"eventsErrorBar"_s, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loadRequest()->isBusy(); }, 10000));
    if (pad) {
        EXPECT_FALSE(item(u"eventsErrorBar"_s)->isVisible());
        EXPECT_GT(item(u"loadDataErrorBanner"_s)->width(), item(u"eventsList"_s)->width());
        EXPECT_TRUE(item(u"loadDataErrorDescription"_s)->property("text").toString().startsWith(u"Last Updated"_s));
    }
    EXPECT_EQ(eventTitles(*model), shown) << "the days shown stay";
    EXPECT_FALSE(item(u"eventsMoreDays"_s)->isVisible());
    snap(u"failed-reload"_s);
}

// The days are pulled as the shell's older table lists are: an arrow turns in the gap above the days over the last
// load's date, a finger that lifts with the days 60 points down loads them again (59 loads nothing).
TEST_P(EventsScreens, APullOfSixtyPointsReloadsTheDaysAndFiftyNineDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(openEvents());
    ASSERT_NO_FATAL_FAILURE(showList());
    ASSERT_TRUE(shows(u"eventsDay_0"_s));
    QQuickItem *list = item(u"eventsList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::restsAtTop(list));
    QTest::qWait(300);
    const auto asked = [&] {
        return std::ranges::count_if(
            server.requests(), [](const auto &r) { return r.path.startsWith(u"/kv/rest/qtl/calendar/view/"_s); });
    };
    const auto arrowTurn = [&] { return test::refreshArrowTurn(list); };
    const auto updatedLine = [&] { return test::refreshUpdatedLine(list); };
    const auto before = asked();

    ASSERT_TRUE(test::pullDownBy(window, list, 59, [&] {
        EXPECT_NEAR(arrowTurn(), 180.0 * 43 / 44, 1e-6);
        EXPECT_TRUE(updatedLine().startsWith(u"Updated "_s)) << updatedLine().toStdString();
    }));
    ASSERT_TRUE(test::restsAtTop(list));
    QTest::qWait(300);
    EXPECT_EQ(asked(), before) << "59 points load nothing";
    EXPECT_FALSE(model->loadRequest()->isBusy());

    QSignalSpy finished(model, &EventsViewModel::loadFinished);
    ASSERT_TRUE(test::pullDownBy(window, list, 60, [&] { EXPECT_NEAR(arrowTurn(), 180.0, 1e-6); }));
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(20000));
    EXPECT_GT(asked(), before) << "60 points load the days again";
    EXPECT_TRUE(test::restsAtTop(list));
    EXPECT_TRUE(shows(u"eventsDay_0"_s));
}

TEST_P(EventsScreens, ADaysHeaderAndItsNoEventsLineAreTheSharedRows)
{
    ASSERT_NO_FATAL_FAILURE(openEvents());
    ASSERT_NO_FATAL_FAILURE(showList());
    ASSERT_TRUE(shows(u"eventsDay_0"_s));
    ASSERT_TRUE(shows(u"eventsNoEvents_1"_s));

    // Each day opens with the shared date header, at its height, today's word after the day.
    QQuickItem *day = item(u"eventsDay_0"_s);
    QQuickItem *header = test::findItem(day, u"dateSectionHeader"_s);
    ASSERT_TRUE(header) << "the day draws a header of its own";
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(day->height(), 53);
    const QString title = test::findItem(header, u"dateTitleLabel"_s)->property("text").toString();
    EXPECT_TRUE(title.contains(model->rowModel().items().value(0).title.toHtmlEscaped())) << title.toStdString();
    EXPECT_TRUE(title.contains(QCoreApplication::translate("Localizable", "TodayKey").toUpper()))
        << title.toStdString();

    // A day without events shows the shared empty-list row: the events picture and the one line.
    QQuickItem *empty = item(u"eventsNoEvents_1"_s);
    QQuickItem *cell = test::findItem(empty, u"noDataCell"_s);
    ASSERT_TRUE(cell) << "the day draws its no-events line itself";
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(empty->height(), 56);
    QQuickItem *icon = test::findItem(cell, u"noDataIcon"_s);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isVisible()) << "the events picture, not the plain tile";
    EXPECT_TRUE(icon->property("source").toUrl().toString().contains(u"ios7-icon-nav-events-on"_s));
    EXPECT_TRUE(test::findItem(cell, u"noDataText"_s)
                    ->property("text")
                    .toString()
                    .contains(QCoreApplication::translate("Localizable", "NoEventsForThisDay")));
    snap(u"shared-rows"_s);
}

TEST_P(EventsScreens, TabletShowsTheFirstEventBesideTheList)
{
    ASSERT_NO_FATAL_FAILURE(openEvents());
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        EXPECT_FALSE(item(u"eventsDetailPane"_s)) << "a phone opens events in a sheet";
        return;
    }
    // Beside the list: the first event of the first day with events, its row marked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->detail()->detailShown(); }, 10000));
    EXPECT_EQ(model->detail()->detailTitle(), model->eventsOfDay(0).front().eventTitle.value_or(QString()));
    ASSERT_TRUE(shows(u"eventsDetailPane"_s));
    QQuickItem *pane = item(u"eventsDetailPane"_s);
    QQuickItem *shown = test::findItem(pane, u"eventsDetail"_s);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    // Titled with the day the event is listed under: today's first day says so.
    EXPECT_EQ(test::findItem(shown, u"sheetNavigationTitle"_s)->property("text").toString(),
        model->firstDayText() + u" - Today"_s);
    QQuickItem *close = test::findItem(pane, u"eventsDetailClose"_s);
    EXPECT_TRUE(!close || !close->isVisible()) << "nothing to close beside the list";
    QQuickItem *list = item(u"eventsList"_s);
    EXPECT_GE(pane->mapToScene(QPointF(0, 0)).x(), list->mapToScene(QPointF(list->width(), 0)).x()) << "side by side";
    snap(u"tablet-detail"_s);

    // A tap on another row shows that event; a reload goes back to the first.
    const auto truck = eventRow(*model, u"Truck Delivery"_s);
    ASSERT_TRUE(truck);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"eventsEvent_%1"_s.arg(truck->id)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->detail()->detailTitle() == u"Truck Delivery"_s; }, 5000));
    EXPECT_TRUE(item(u"eventsEvent_%1"_s.arg(truck->id))->property("selected").toBool());
    // The shown event is drawn with the shared cells' selected background, over the row's white.
    ASSERT_NO_FATAL_FAILURE(test::expectSharedSelectedBackground(
        window, test::findItem(item(u"eventsEvent_%1"_s.arg(truck->id)), u"eventsEventCell"_s)));
    snap(u"tablet-detail-other"_s);
    QSignalSpy finished(model, &EventsViewModel::loadFinished);
    ASSERT_NO_FATAL_FAILURE(pullDown());
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(20000));
    EXPECT_NE(model->detail()->detailTitle(), u"Truck Delivery"_s);

    // Days without any event empty the detail.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/calendar/view/{year}/{month}/{day}"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray{}); },
        testserver::TestServer::Access::Protected);
    finished.clear();
    ASSERT_NO_FATAL_FAILURE(pullDown());
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->detail()->detailShown(); }, 5000));
    ASSERT_TRUE(shows(u"eventsDetailEmpty"_s));
    snap(u"tablet-no-events"_s);
}

// Opening the events records their page view; the front spins, and takes no touch, while the days are on their
// way, and a translucent cover lies over the days while the month's marks are.
TEST_P(EventsScreens, TheFrontSpinsWhileTheDaysLoadAndACoverWaitsForTheMarks)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"events"_s, false));
    // The product analytics the screens send from now on, page views among them.
    struct PageViews final : AnalyticsLoggerProtocol {
        void log(AnalyticsEvent event) override { log(event, {}); }
        void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) override
        {
            if (event == AnalyticsEvent::pageViewed && properties.contains(AnalyticsProperty::pageName))
                pages.append(properties.at(AnalyticsProperty::pageName).value_or(QString()));
        }
        QStringList pages;
    };
    const auto pageViews = std::make_shared<PageViews>();
    (void)graph->registry().resolveOptional<AnalyticsLoggerProtocol>();
    graph->registry().registerService<PageViews, AnalyticsLoggerProtocol>(
        Registry::Scope::application, [pageViews](Resolver &) { return pageViews; });
    // Shared with the route, which may still be asked after the test body: the duration asked and the answer.
    using Held = std::pair<int, testserver::Responder>;
    const auto held = std::make_shared<std::vector<Held>>();
    server.addAsyncRoute(
        testserver::Method::Get, u"/kv/rest/qtl/calendar/view/{year}/{month}/{day}"_s,
        [held](const testserver::Request &request, testserver::Responder answer) {
            held->emplace_back(request.queryValue(u"duration").value_or(QString()).toInt(), std::move(answer));
        },
        testserver::TestServer::Access::Protected);
    const auto answer = [&](bool days) {
        for (auto it = held->begin(); it != held->end();) {
            if ((it->first == EventsViewModel::daysPerLoad) == days) {
                it->second.send(testserver::Response::json(QJsonArray{}));
                it = held->erase(it);
            } else {
                ++it;
            }
        }
    };
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(eventsScreenModule));
    ASSERT_TRUE(shows(u"eventsModuleScreen"_s));
    model = qobject_cast<EventsViewModel *>(moduleController());
    ASSERT_TRUE(model);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::ranges::count_if(*held, [](const Held &h) { return h.first == EventsViewModel::daysPerLoad; })
                == 1
                && std::ranges::count_if(*held, [](const Held &h) { return h.first >= 28; }) == 1;
        },
        20000))
        << "the days and the month's marks are asked for";
    RevealFrontViewController *front = model->revealFrontViewController();
    ASSERT_TRUE(front);
    EXPECT_TRUE(front->isRefreshing());
    EXPECT_FALSE(front->isInteractive());
    EXPECT_TRUE(shows(u"frontSpinner"_s));
    const auto covered = [&] {
        QQuickItem *cover = item(u"eventsFadedCover"_s);
        return cover && cover->isVisible() && cover->height() > 0 && qAbs(cover->opacity() - 0.85) < 0.01;
    };
    EXPECT_TRUE(QTest::qWaitFor(covered, 5000)) << "a translucent cover over the days";
    snap(u"loading"_s);

    answer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->hasLoaded() && !front->isRefreshing(); }, 10000));
    EXPECT_TRUE(front->isInteractive());
    QQuickItem *spinner = item(u"frontSpinner"_s);
    EXPECT_TRUE(!spinner || !spinner->isVisible());
    QTest::qWait(1100);
    EXPECT_TRUE(covered()) << "the marks are still on their way";

    answer(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"eventsFadedCover"_s)->isVisible(); }, 5000));

    EXPECT_EQ(pageViews->pages.count(u"Events"_s), 1) << "the events' page view, once";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, EventsScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
