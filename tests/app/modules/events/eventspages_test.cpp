// The events list's detail and form, driven without their screens: Edit on the detail opens the form on
// that event (never on one that may not change), the form's rules for its title and its two ends, and a
// save the server cannot take keeps the form as the user left it.
#include "events/eventsdetailviewmodel.h"
#include "events/eventsenvironment.h"
#include "events/eventsformviewmodel.h"
#include "events/eventsviewmodel.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Dates and times in the tests below are read in this zone, and PagesEnvironment hands the same
// one to the view models.
const QTimeZone pagesStoreZone("America/New_York");
const QDate pagesToday(2026, 3, 10);

Instant pagesAt(QDate day, QTime time)
{
    return events::storeInstant(day, time, pagesStoreZone);
}

// Fixes the clock at 9:00 on pagesToday and always grants editing, so whether an event may change
// is decided by the event itself. Logging and screen tracking do nothing.
class PagesEnvironment final : public EventsEnvironment {
public:
    [[nodiscard]] QTimeZone storeZone() override { return pagesStoreZone; }
    [[nodiscard]] bool mayEditEvents() override { return true; }
    [[nodiscard]] Instant now() override { return pagesAt(pagesToday, QTime(9, 0)); }
    void logViewed() override {}
    void trackScreen(const QString &) override {}
};

// Sets just the environment and the locale and leaves the other dependencies at their defaults.
// Each call makes a new environment, so view models share no state between tests.
EventsViewModel::Dependencies pagesDependencies()
{
    EventsViewModel::Dependencies deps;
    deps.environment = std::make_shared<PagesEnvironment>();
    deps.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return deps;
}

// Runs from 6:00 to 7:00, which on pagesToday is already over at the environment's 9:00.
events::Event pagesEvent(std::uint64_t id, QDate day, bool editable)
{
    events::Event e;
    e.eventID = id;
    e.eventTitle = u"Truck Delivery"_s;
    e.day = pagesAt(day, QTime(0, 0));
    e.startTime = pagesAt(day, QTime(6, 0));
    e.endTime = pagesAt(day, QTime(7, 0));
    e.editable = editable;
    return e;
}

TEST(EventsPages, DetailsEditOpensTheFormOnlyOnAnEventThatMayChange)
{
    struct Case {
        const char *name;
        QDate day;
        bool editable;
        bool opens;
    };
    // The first case opens although the event ended two hours before now: what counts is that its
    // day is not over, not its end time. The last two cases each fail one condition while the
    // other holds.
    const Case cases[] = {
        {"today", pagesToday, true, true},
        {"a later day", pagesToday.addDays(3), true, true},
        {"a day already over", pagesToday.addDays(-1), true, false},
        {"locked by the server", pagesToday, false, false},
    };
    for (const Case &c : cases) {
        // A new view model for each case, so a form opened by one case cannot make the next appear
        // open.
        EventsViewModel list(pagesDependencies());
        // The detail needs its event before openEdit, which takes the event to edit from what is
        // shown.
        list.detail()->show(pagesEvent(7, c.day, c.editable));
        EXPECT_EQ(list.detail()->detailId(), u"7"_s) << c.name;
        list.detail()->openEdit();
        EXPECT_EQ(list.form()->formShown(), c.opens) << c.name;
        if (c.opens) {
            EXPECT_TRUE(list.form()->formIsEdit()) << c.name;
            EXPECT_EQ(list.form()->formEvent(), list.detail()->detailEvent()) << c.name;
        }
    }
}

TEST(EventsPages, FormKeepsItsTitleAndEndsInOrder)
{
    EventsViewModel list(pagesDependencies());
    EventsFormViewModel &form = *list.form();
    list.openCreate();
    // The lines below dereference the form's event, so the test stops here if no form opened.
    ASSERT_TRUE(form.formShown());
    EXPECT_FALSE(form.formIsEdit());
    const Instant start = *form.formEvent()->startTime;
    // A new event lasts one hour by default, 3600 seconds.
    EXPECT_EQ(form.formEvent()->endTime->secondsSince1970 - start.secondsSince1970, 3600);
    EXPECT_FALSE(form.formCanSave()) << "no title yet";

    // Tries both sides of the limit: a title of exactly the maximum length is accepted, and one
    // character more does not make the stored title longer.
    form.setFormTitle(QString(EventsFormViewModel::maximumTitleLength, u'a'));
    form.setFormTitle(QString(EventsFormViewModel::maximumTitleLength + 1, u'b'));
    EXPECT_EQ(form.formTitle().size(), EventsFormViewModel::maximumTitleLength) << "a longer title is not taken";
    EXPECT_TRUE(form.formCanSave());

    const Instant earlier = pagesAt(pagesToday, QTime(8, 0));
    // Moving the end before the start pulls the start back to the same instant, 8:00, leaving an
    // event of no length rather than one that ends before it begins.
    form.setFormEnd(earlier);
    EXPECT_EQ(form.formEvent()->startTime->secondsSince1970, earlier.secondsSince1970) << "the start follows";
    const Instant later = pagesAt(pagesToday, QTime(12, 0));
    // The other direction is not symmetric: a start of 12:00 passes the end at 8:00, and the end
    // moves to 13:00, an hour after the new start.
    form.setFormStart(later);
    EXPECT_EQ(form.formEvent()->endTime->secondsSince1970, later.secondsSince1970 + 3600) << "the end follows";

    form.cancelForm();
    EXPECT_FALSE(form.formShown());
}

TEST(EventsPages, ARefusedSaveKeepsTheFormAndShowsWhy)
{
    // No cache to send through: the save is refused as the server's refusal would be.
    EventsViewModel list(pagesDependencies());
    EventsFormViewModel &form = *list.form();
    // Attached before the save so that no emission can be missed; the count is checked at the end.
    QSignalSpy saved(&form, &EventsFormViewModel::saved);
    list.openCreate();
    form.setFormTitle(u"Staff Meeting"_s);
    form.saveForm();
    // Runs the event loop until the write request is no longer busy, for at most 5 seconds. The
    // checks below describe the state after the refusal and would be too early without this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.writeRequest()->isBusy(); }, 5000));
    EXPECT_TRUE(form.alerts()->isVisible());
    EXPECT_TRUE(form.formShown());
    EXPECT_EQ(form.formTitle(), u"Staff Meeting"_s);
    EXPECT_TRUE(form.formCanSave()) << "it may be sent again";
    // A refused save must not announce itself as saved, or listeners would act on an event that
    // was not stored.
    EXPECT_EQ(saved.count(), 0);
}

} // namespace
} // namespace kv
