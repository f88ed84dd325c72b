// The contact screens' models over a cache layer and a service of the test's own, talking through the module's
// bus: the list's rows and search, its reactions to added, changed and deleted cards; the details' rows and
// header, their deletion asked first, and the right that changing a card takes; the form's save rule, its body
// with the texts as typed and its one bus event; and the one page view.
#include "app/shell/fixedauthorization.h"
#include "contacts/contactcreateeditviewmodel.h"
#include "contacts/contactdetailsviewmodel.h"
#include "contacts/contactscoordinator.h"
#include "contacts/contactsservice.h"
#include "contacts/contactsstore.h"
#include "contacts/contactsviewmodel.h"

#include "dto/account/kvperm.h"
#include "mobilecore/cachelayers/contactscachelayerprotocol.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/util/analyticslogger.h"
#include "shell/contacts/contactactionsservice.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Stands in for both the server and its saved file: `cards` is what the server would answer now,
// `file` is what the last read kept. Comparing the two lets a test tell a cached answer from a
// fresh one, since a change to `cards` stays unseen by `useCache` until the file is replaced or
// purged.
class ContactsViewModelLayer final : public ContactsCacheLayerProtocol {
public:
    QCoro::Task<std::vector<ContactDTO>> getContacts(RefreshPolicy policy) override
    {
        // Noted before the failure check, so a load that fails is counted too. Tests clear this
        // vector and then read it to learn how many loads ran and under which policy.
        policies.push_back(policy);
        if (fails)
            throw KVBasicError::genericError(u"The contacts could not be loaded"_s, std::nullopt, 500);
        // A still valid file answers as it was written; else the server's cards, kept in the file.
        if (policy != RefreshPolicy::useCache || !file)
            file = cards;
        // The answer is a copy of its own, so a test that later edits or erases entries in `cards`
        // does not alter what was already handed out; only another load passes the change on.
        std::vector<ContactDTO> answer = *file;
        co_return answer;
    }
    // The date is set by the test alone; neither a load nor a purge here touches it.
    std::optional<QDateTime> getContactsLastUpdatedDate() const override { return updated; }
    void purgeAll() override
    {
        // Counted so that a test can prove a purge happened once or not at all. With the file
        // gone, even a `useCache` read goes back to `cards`.
        ++purges;
        file.reset();
    }

    /** The server's cards. */
    std::vector<ContactDTO> cards;
    // No value means nothing has been saved yet, which differs from a saved list that is empty:
    // the first makes `useCache` read `cards`, the second is answered as it stands.
    std::optional<std::vector<ContactDTO>> file;
    std::vector<RefreshPolicy> policies;
    std::optional<QDateTime> updated;
    bool fails = false;
    int purges = 0;
};

// Each request is recorded before it can be refused, so the vectors count attempts, not successes:
// one refused save followed by a good one leaves two entries.
class ContactsViewModelService final : public ContactsServiceProtocol {
public:
    QCoro::Task<void> create(ContactCreateAndEditDTO contact) override
    {
        created.push_back(contact);
        refuseIfAsked();
        // This keeps the body a coroutine even though nothing is awaited. The refusal thrown above
        // is therefore carried by the task and reaches whoever awaits it, instead of leaving the
        // call itself.
        co_return;
    }
    QCoro::Task<void> edit(ContactCreateAndEditDTO contact) override
    {
        edited.push_back(contact);
        refuseIfAsked();
        co_return;
    }
    QCoro::Task<void> remove(std::int64_t contactId) override
    {
        removed.push_back(contactId);
        refuseIfAsked();
        // Reached only when the request was not refused, so a refused deletion leaves the server's
        // cards whole. Without this step a reload after a deletion would bring the card back.
        if (server)
            std::erase_if(*server, [contactId](const ContactDTO &card) { return card.id == contactId; });
        co_return;
    }

    // The message is the text the tests expect to find in the error alert, so the two must change
    // together.
    void refuseIfAsked() const
    {
        if (refuses)
            throw KVBasicError::genericError(u"The server refused the card"_s, std::nullopt, 400);
    }

    std::vector<ContactCreateAndEditDTO> created;
    std::vector<ContactCreateAndEditDTO> edited;
    std::vector<std::int64_t> removed;
    bool refuses = false;
    /** The cards the server holds, when the test keeps them. */
    std::vector<ContactDTO> *server = nullptr;
};

// Writes each request down as a verb, a blank and the text. An absent value is written like an
// empty one, so calling with no number gives "call " with its trailing blank.
class ContactsViewModelActions final : public ContactActionsServiceProtocol {
public:
    void callPhone(const std::optional<QString> &number) override
    {
        asked.append(u"call "_s + number.value_or(QString()));
    }
    void sendSms(const std::optional<QString> &number) override
    {
        asked.append(u"sms "_s + number.value_or(QString()));
    }
    void sendEmail(const std::optional<QString> &address) override
    {
        asked.append(u"mail "_s + address.value_or(QString()));
    }
    void sendMessage(const QString &recipient) override { asked.append(u"message "_s + recipient); }
    QStringList asked;
};

class ContactsViewModelAnalytics final : public AnalyticsLoggerProtocol {
public:
    // Forwards with empty properties, so both overloads end in the one `events` list and its size
    // counts every logged event.
    void log(AnalyticsEvent event) override { log(event, {}); }
    void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) override
    {
        events.emplace_back(event, properties);
    }
    std::vector<std::pair<AnalyticsEvent, AnalyticsEventProperties>> events;
};

ContactDTO contactsViewModelCard(std::int64_t id, const QString &first, const QString &last)
{
    ContactDTO card;
    card.id = id;
    card.firstName = first;
    card.lastName = last;
    // Whatever a new ContactDTO starts with, these fields are absent afterwards. Tests then set
    // just the fields they are about, and an absent field stays distinct from one that is present
    // but empty.
    for (std::optional<QString> *field : {&card.company, &card.deptTitle, &card.office, &card.mobile, &card.fax,
             &card.email, &card.address, &card.city, &card.state, &card.zip, &card.country, &card.notes})
        field->reset();
    card.editable = true;
    return card;
}

// The parameter is the device: true for a tablet, false for a phone. Every test of this fixture
// runs once for each, and those whose outcome differs branch on `isPad()`.
class ContactsViewModelTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        layer->cards = {contactsViewModelCard(1, u"Ann"_s, u"Lee"_s), contactsViewModelCard(2, u"Bo"_s, u"Park"_s),
            contactsViewModelCard(3, u"Ben"_s, u"Ortiz"_s), contactsViewModelCard(4, u"Cara"_s, u"Patel"_s)};
        auth->employeePermissions = {KV_PERM::editContacts};
        // The service deletes from the very vector the layer answers from, so an accepted deletion
        // is already gone at the next read of the server's cards.
        service->server = &layer->cards;
        model = std::make_unique<ContactsViewModel>(ContactsViewModel::Dependencies{
            .cache = layer, .store = &store, .reachability = {}, .logger = analytics, .isPad = isPad()});
        // The fixture never deletes the coordinator itself; it passes the model last, where Qt
        // classes take their parent. The service is given as a function, called when one is
        // wanted.
        coordinator = new ContactsCoordinator(
            ContactsCoordinator::Dependencies{.store = &store,
                .service = [this] { return std::static_pointer_cast<ContactsServiceProtocol>(service); },
                .auth = auth,
                .actions = actions,
                .isPad = isPad()},
            model.get());
        // Must come before the first load: on a tablet that load already opens the first card's
        // details, and it is the coordinator that holds them.
        model->setCoordinator(coordinator);
        // Attached before the first load so that the rows arriving with it are checked as well. In
        // Fatal mode a broken model rule, such as a row change that was not announced, ends the
        // run at once.
        tester = std::make_unique<QAbstractItemModelTester>(
            model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The file is still empty here, so the cards come from `cards` under any policy. A fatal
        // failure in SetUp keeps the test body from running on a list that never loaded.
        ASSERT_TRUE(reload(1));
    }

    [[nodiscard]] bool isPad() const { return GetParam(); }

    /** A load of the list, waited for. */
    [[nodiscard]] bool reload(int policy)
    {
        // The spy has to exist before `load` is called, or a signal sent during the call would be
        // missed. A failed load ends with this signal too, so true means the load is over, not
        // that it succeeded.
        QSignalSpy loaded(model.get(), &ContactsViewModel::loadFinished);
        model->load(policy);
        // A cache layer that answers at once may end the load before it is waited for.
        return !loaded.isEmpty() || loaded.wait(5000);
    }

    // The ids in the order the rows show them, after sorting and search, rather than in the
    // server's order.
    [[nodiscard]] std::vector<std::int64_t> ids() const
    {
        std::vector<std::int64_t> shown;
        for (const auto &row : model->rowModel().items())
            shown.push_back(row.id);
        return shown;
    }

    /** The bus's events, as the list's own queued delivery would see them. */
    [[nodiscard]] static bool settle(const std::function<bool()> &done) { return QTest::qWaitFor(done, 5000); }

    // Declared first and so destroyed last: the model and the coordinator are given its plain
    // address and must not outlive it.
    ContactsStore store;
    std::shared_ptr<ContactsViewModelLayer> layer = std::make_shared<ContactsViewModelLayer>();
    std::shared_ptr<ContactsViewModelService> service = std::make_shared<ContactsViewModelService>();
    std::shared_ptr<ContactsViewModelActions> actions = std::make_shared<ContactsViewModelActions>();
    std::shared_ptr<test::FixedAuthorization> auth = std::make_shared<test::FixedAuthorization>();
    std::shared_ptr<ContactsViewModelAnalytics> analytics = std::make_shared<ContactsViewModelAnalytics>();
    std::unique_ptr<ContactsViewModel> model;
    ContactsCoordinator *coordinator = nullptr;
    // Declared after `model` so that it is destroyed before the rows it watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_P(ContactsViewModelTest, RowsAreTheCardsInOrderWithoutSectionsAndTheSearchTakesTheTextAsTyped)
{
    // The server's order is 1, 2, 3, 4. Sorting by first name (Ann, Ben, Bo, Cara) and by surname
    // (Lee, Ortiz, Park, Patel) both give 1, 3, 2, 4, so this proves that the rows are sorted but
    // not by which name.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 2, 4})) << "Ben Ortiz before Bo Park, and no header rows";
    model->setSearchString(u"ann"_s);
    EXPECT_TRUE(ids().empty()) << "small letters do not find Ann Lee";
    EXPECT_TRUE(model->hasContacts()) << "a search that finds none keeps the list, not the empty texts";
    model->setSearchString(u"Pa"_s);
    // "Pa" is found in the surnames Park and Patel, and in neither Ann Lee nor Ben Ortiz.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{2, 4}));
    model->setSearchString({});
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 2, 4}));
}

TEST_P(ContactsViewModelTest, ATabletOpensTheFirstCardByItselfAPhoneWaitsForATap)
{
    ContactDetailsViewModel *detail = coordinator->detail();
    if (!isPad()) {
        EXPECT_FALSE(detail) << "nothing opens on a phone until a tap";
        // `select` takes a card's id, not a row number: card 3 sits in the second row.
        model->select(3);
        detail = coordinator->detail();
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->contact()->id, 3);
        // Back on the list, it shows again: it loads as each time it shows, and no row stays marked.
        layer->policies.clear();
        detail->back();
        EXPECT_FALSE(coordinator->detail());
        // Both halves are needed. The request is also idle before the load begins, and the policy
        // is noted while the load may still be running; only together do they say that a load
        // started and ended.
        ASSERT_TRUE(settle([&] { return !layer->policies.empty() && !model->loadRequest()->isBusy(); }))
            << "the list shown again loads nothing";
        // The vector was cleared after the card was opened, so this says that coming back caused
        // exactly one load and that it was content with the cache.
        EXPECT_EQ(layer->policies, std::vector<RefreshPolicy>{RefreshPolicy::useCache});
        for (const auto &row : model->rowModel().items())
            EXPECT_FALSE(row.selected);
        return;
    }
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->hasContact());
    EXPECT_EQ(detail->contact()->id, 1);
    EXPECT_TRUE(model->rowModel().items().front().selected);
    model->select(2);
    ASSERT_TRUE(coordinator->detail());
    EXPECT_NE(coordinator->detail(), detail) << "every card gets details of its own";
    EXPECT_EQ(coordinator->detail()->contact()->id, 2);
}

TEST_P(ContactsViewModelTest, TheDetailsShowTheHeaderAndEachFieldTheCardHolds)
{
    ContactDTO card = contactsViewModelCard(7, u"Lena"_s, u"Voss"_s);
    card.company = u"Harbour Dairy"_s;
    card.deptTitle = u"Sales"_s;
    card.mobile = u"+15550100"_s;
    // Present but empty, unlike `fax`, which the helper left absent. The two are shown
    // differently, as the list of keys below proves.
    card.office = QString();
    card.email = u"lena@dairy.example"_s;
    card.city = u"Portland"_s;
    layer->cards.push_back(card);
    // The file was filled in SetUp, so card 7 is seen only because this policy reads the server's
    // cards anew.
    ASSERT_TRUE(reload(0));
    model->select(7);
    ContactDetailsViewModel *detail = coordinator->detail();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->company(), u"Harbour Dairy"_s);
    EXPECT_EQ(detail->deptTitle(), u"Sales"_s);
    EXPECT_EQ(detail->representative(), u"Lena Voss"_s);
    QStringList keys;
    for (const auto &row : detail->rowModel().items())
        keys.append(row.key);
    // Company and department are set on the card but give no rows, since they belong to the
    // header. The city alone is enough to give an address row.
    EXPECT_EQ(keys, (QStringList{u"office"_s, u"mobile"_s, u"email"_s, u"address"_s}))
        << "an office present but empty still shows; fields the card lacks do not";
    // Rows are returned by value, and an unknown key gives a default row, so a lookup that fails
    // shows up as a failed expectation.
    const auto row = [&](const QString &key) {
        for (const auto &r : detail->rowModel().items())
            if (r.key == key)
                return r;
        return ContactDetailRow{};
    };
    EXPECT_EQ(row(u"office"_s).value, QString());
    // The row can be called although its value is empty: the flag follows the kind of field, not
    // the text in it.
    EXPECT_TRUE(row(u"office"_s).callable);
    EXPECT_TRUE(row(u"mobile"_s).callable && row(u"mobile"_s).textable);
    EXPECT_TRUE(row(u"email"_s).mailable);
    // With street, state, postcode and country absent, the address is the city alone, with no
    // separators left over.
    EXPECT_EQ(row(u"address"_s).value, u"Portland"_s);

    detail->sendSms(row(u"mobile"_s).value);
    detail->call(row(u"office"_s).value);
    detail->sendMail(row(u"email"_s).value);
    EXPECT_EQ(actions->asked, (QStringList{u"sms +15550100"_s, u"call "_s, u"mail lena@dairy.example"_s}))
        << "the texts go to the actions as they are; those drop what cannot be used";
}

TEST_P(ContactsViewModelTest, DeletingACardIsAskedFirstAndTheListAndDetailsFollow)
{
    model->select(2);
    // The details go with their card on a phone: held weakly.
    QPointer<ContactDetailsViewModel> detail = coordinator->detail();
    ASSERT_TRUE(detail);
    detail->askDelete();
    // Held weakly like the details, since the presenter is reached through them and may go when
    // they do.
    QPointer<AlertPresenter> alerts = detail->alerts();
    ASSERT_TRUE(alerts->isVisible());
    EXPECT_EQ(alerts->title(), u"Delete this Contact"_s);
    EXPECT_EQ(alerts->message(), QString());
    EXPECT_EQ(alerts->buttonTitles(), (QStringList{u"Delete"_s, u"Cancel"_s}));
    // Buttons are numbered in the order of their titles: 0 is Delete, 1 is Cancel.
    alerts->trigger(1);
    // Gives anything Cancel might have queued its chance to run; otherwise the empty list below
    // would prove little.
    QCoreApplication::processEvents();
    EXPECT_TRUE(service->removed.empty()) << "Cancel deletes nothing";

    // A refusal keeps the card and says why; each failure says so again.
    service->refuses = true;
    // Two rounds, because the second failure carries the same text as the first and must still
    // raise its alert.
    for (int attempt = 0; attempt < 2; ++attempt) {
        detail->askDelete();
        alerts->trigger(0);
        // Waits for the request to end and the error to appear, as the outcome may arrive only in
        // a later turn of the event loop.
        ASSERT_TRUE(settle([&] { return !detail->deleteRequest()->isBusy() && alerts->isVisible(); }));
        EXPECT_EQ(alerts->title(), u"Error"_s);
        EXPECT_EQ(alerts->message(), u"The server refused the card"_s);
        EXPECT_TRUE(detail->hasContact());
        // Closes the error alert, so that the next question starts with none showing.
        alerts->trigger(0);
    }
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 2, 4}));
    EXPECT_EQ(layer->purges, 0);

    service->refuses = false;
    detail->askDelete();
    alerts->trigger(0);
    ASSERT_TRUE(settle([&] { return ids() == std::vector<std::int64_t>{1, 3, 4}; })) << "that card alone leaves";
    // By now the service has recorded three requests for card 2, two refused and one accepted.
    EXPECT_EQ(service->removed.back(), 2);
    // The two refusals left this at 0, so only the accepted deletion forgot the file.
    EXPECT_EQ(layer->purges, 1);
    // A phone's list shown again loads once the card has left it: the forgotten file cannot bring it back.
    ASSERT_TRUE(settle([&] { return !model->loadRequest()->isBusy(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 4}));
    if (isPad()) {
        // The first card that remains shows beside the list.
        ASSERT_TRUE(coordinator->detail());
        EXPECT_EQ(coordinator->detail()->contact()->id, 1);
    } else {
        EXPECT_FALSE(coordinator->detail()) << "a phone is back on its list";
    }
}

TEST_P(ContactsViewModelTest, TheDetailsFollowTheListsReloadsAndEmptyWhenTheirCardGoes)
{
    model->select(4);
    QPointer<ContactDetailsViewModel> detail = coordinator->detail();
    ASSERT_TRUE(detail);
    // Index 3 is card 4, Cara Patel: `cards` keeps the server's order, not the order of the rows.
    layer->cards[3].notes = u"Call before noon"_s;
    ASSERT_TRUE(reload(0));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->contact()->notes, u"Call before noon"_s) << "a reload brings the fresh copy";

    layer->cards.erase(layer->cards.begin() + 3);
    ASSERT_TRUE(reload(0));
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->hasContact()) << "a list without the card leaves it shown";

    store.send(ContactCrudAction::removed(4));
    // Checked straight after the send with no turn of the event loop, so the details must take the
    // bus's event directly. The list is different and has to be waited for.
    EXPECT_FALSE(detail->hasContact());
    // The right is still granted and the card was editable; without a card there is nothing left
    // to change.
    EXPECT_FALSE(detail->isEditAllowed());
}

TEST_P(ContactsViewModelTest, ChangingOrDeletingACardTakesAnEditableCardAndTheRight)
{
    struct Case {
        const char *name;
        bool editable;
        bool right;
    };
    for (const Case &c :
        {Case{"editable, with the right", true, true}, Case{"editable, without the right", true, false},
            Case{"not editable, with the right", false, true}, Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        auth->employeePermissions.clear();
        if (c.right)
            auth->employeePermissions.insert(KV_PERM::editContacts);
        for (auto &card : layer->cards)
            card.editable = c.editable;
        // The flag was changed on the server's cards only, so the list must load them again before
        // the card is selected.
        ASSERT_TRUE(reload(0));
        model->select(1);
        ContactDetailsViewModel *detail = coordinator->detail();
        ASSERT_TRUE(detail);
        const bool allowed = c.editable && c.right;
        EXPECT_EQ(detail->isEditAllowed(), allowed);
        detail->edit();
        EXPECT_EQ(coordinator->form() != nullptr, allowed);
        // Closes the form an allowed case has opened, so the next case's check for a form does not
        // find this one. The call is made even when none was opened.
        coordinator->dismissModal();
        detail->askDelete();
        EXPECT_EQ(detail->alerts()->isVisible(), allowed) << "only an allowed deletion is asked about";
        // Cancels, which leaves no alert for the next case and keeps `removed` empty for the check
        // after the loop.
        if (detail->alerts()->isVisible())
            detail->alerts()->trigger(1);
    }
    EXPECT_TRUE(service->removed.empty());
}

TEST_P(ContactsViewModelTest, AFailedLoadKeepsTheCardsAndTheTimeOfTheLastGoodOne)
{
    const QDateTime loaded = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    layer->updated = loaded;
    ASSERT_TRUE(reload(0));
    EXPECT_EQ(model->lastUpdatedDate(), loaded);
    layer->fails = true;
    // True here means only that the load ended; that it failed is shown by the error text and the
    // alert below.
    ASSERT_TRUE(reload(0));
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 2, 4}));
    EXPECT_EQ(model->loadRequest()->errorText(), u"The contacts could not be loaded"_s);
    EXPECT_TRUE(model->alerts()->isVisible());
    EXPECT_EQ(model->lastUpdatedDate(), loaded);
}

TEST_P(ContactsViewModelTest, ACardAddedOrChangedElsewhereReloadsTheListFromTheServer)
{
    // Drops the entry from SetUp's load, so that the counts below start from zero.
    layer->policies.clear();
    store.send(ContactCrudAction::added());
    ASSERT_TRUE(settle([&] { return !layer->policies.empty() && !model->loadRequest()->isBusy(); }));
    EXPECT_EQ(layer->policies.back(), RefreshPolicy::reload);
    store.send(ContactCrudAction::edited());
    // The first event's load is still in the vector, so waiting for a non-empty one would pass at
    // once; the second entry is the sign that the edit caused its own load.
    ASSERT_TRUE(settle([&] { return layer->policies.size() == 2 && !model->loadRequest()->isBusy(); }));
    EXPECT_EQ(layer->policies.back(), RefreshPolicy::reload);
    // A deletion of a card the list does not hold changes nothing and forgets no cache.
    store.send(ContactCrudAction::removed(99));
    // The list receives events through the queue, so they must be delivered before one can say
    // that nothing changed.
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 2, 4}));
    EXPECT_EQ(layer->purges, 0);
}

TEST_P(ContactsViewModelTest, TheListLogsOnePageViewHoweverOftenItShows)
{
    model->loadViewIfNeeded();
    // Each round shows the screen and hides it again, with true meaning that it appears. Two full
    // rounds are needed to tell one event per screen from one per showing.
    for (int i = 0; i < 2; ++i) {
        model->beginAppearanceTransition(true);
        model->endAppearanceTransition();
        model->beginAppearanceTransition(false);
        model->endAppearanceTransition();
    }
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events.front().first, AnalyticsEvent::pageViewed);
    EXPECT_EQ(analytics->events.front().second,
        (AnalyticsEventProperties{{AnalyticsProperty::pageName, std::optional<QString>(u"Contacts"_s)}}));
}

// The names become part of the test names, so a failure reads as phone or tablet rather than as a
// number.
INSTANTIATE_TEST_SUITE_P(Devices, ContactsViewModelTest, testing::Values(false, true),
    [](const auto &info) { return std::string(info.param ? "tablet" : "phone"); });

// ---- the form

struct ContactFormCase {
    // Used as the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    std::vector<std::pair<BaseContactCreateEditViewModel::Field, QString>> texts;
    bool saves;
};

class ContactFormRule : public testing::TestWithParam<ContactFormCase> {};

TEST_P(ContactFormRule, DoneTakesSomeTextAndWellFormedNumbersAndAddress)
{
    // No service and no bus are given: setting texts and asking whether they may be saved needs
    // neither.
    ContactCreateViewModel form({});
    for (const auto &[field, text] : GetParam().texts)
        form.setText(field, text);
    EXPECT_EQ(form.canSaveChanges(), GetParam().saves);
}

using F = BaseContactCreateEditViewModel::Field;

// The limits are tested in pairs on either side. A number takes 6 to 17 digits, and a leading plus
// counts towards the lower limit: "+55501" passes with five digits, "+5550" fails with four. The
// part after an address's last dot takes 2 to 64 letters. A single blank is text enough, one bad
// field blocks a good one, and the postcode follows no number rule. The line break case matters
// because a pattern ending in `$` can match just before a final line break.
INSTANTIATE_TEST_SUITE_P(All, ContactFormRule,
    testing::Values(ContactFormCase{"empty", {}, false}, ContactFormCase{"blankNotes", {{F::notes, u" "_s}}, true},
        ContactFormCase{"twoLetterEnd", {{F::email, u"a@b.co"_s}}, true},
        ContactFormCase{"oneLetterEnd", {{F::email, u"a@b.c"_s}}, false},
        ContactFormCase{"noDotAfterAt", {{F::email, u"ann@example"_s}}, false},
        ContactFormCase{"blankBeforeAt", {{F::email, u"ann lee@example.com"_s}}, false},
        ContactFormCase{"sixtyFourLetterEnd", {{F::email, u"a@b."_s + QString(64, u'x')}}, true},
        ContactFormCase{"sixtyFiveLetterEnd", {{F::email, u"a@b."_s + QString(65, u'x')}}, false},
        ContactFormCase{"sixDigits", {{F::mobile, u"555010"_s}}, true},
        ContactFormCase{"fiveDigits", {{F::mobile, u"55501"_s}}, false},
        ContactFormCase{"plusFiveDigits", {{F::mobile, u"+55501"_s}}, true},
        ContactFormCase{"plusFourDigits", {{F::mobile, u"+5550"_s}}, false},
        ContactFormCase{"seventeenDigits", {{F::office, QString(17, u'5')}}, true},
        ContactFormCase{"eighteenDigits", {{F::office, QString(18, u'5')}}, false},
        ContactFormCase{"blankInNumber", {{F::fax, u"555 0100"_s}}, false},
        ContactFormCase{"dashInNumber", {{F::mobile, u"555-0100"_s}}, false},
        ContactFormCase{"bracketsInNumber", {{F::mobile, u"(555)0100"_s}}, false},
        ContactFormCase{"lineBreakAfterNumber", {{F::mobile, u"5550100\n"_s}}, false},
        ContactFormCase{"goodMailBadFax", {{F::email, u"ann@example.com"_s}, {F::fax, u"12"_s}}, false},
        ContactFormCase{"postcodeWithLetters", {{F::zip, u"SW1A 1AA"_s}}, true}),
    [](const auto &info) { return std::string(info.param.name); });

class ContactFormTest : public testing::Test {
protected:
    ContactsStore store;
    std::shared_ptr<ContactsViewModelService> service = std::make_shared<ContactsViewModelService>();
    // Filled while the store sends, since the connection below is direct within one thread; tests
    // can read it as soon as a save is over.
    std::vector<ContactCrudAction::Kind> heard;

    void SetUp() override
    {
        QObject::connect(&store, &ContactsStoreProtocol::actionSent, &store,
            [this](const ContactCrudAction &action) { heard.push_back(action.kind); });
    }

    // The last two dependencies stay null, as saving and raising alerts work here without them.
    [[nodiscard]] BaseContactCreateEditViewModel::Dependencies deps() { return {service, &store, nullptr, nullptr}; }

    // True means that the request is no longer running, whether it was accepted or refused. A save
    // that never started would also give true, so tests look at what the service recorded as well.
    static bool saved(BaseContactCreateEditViewModel &form)
    {
        form.save();
        return QTest::qWaitFor([&] { return !form.saveRequest()->isBusy(); }, 5000);
    }
};

TEST_F(ContactFormTest, ANewCardSendsTheTextsAsTypedAndTheBusHearsOneAdd)
{
    ContactCreateViewModel form(deps());
    EXPECT_EQ(form.title(), u"Add Contact"_s);
    QStringList titles;
    for (const auto &row : form.rowModel().items())
        titles.append(row.title);
    EXPECT_EQ(titles,
        (QStringList{u"Company"_s, u"First Name"_s, u"Surname"_s, u"Dept/Title"_s, u"Office"_s, u"Mobile"_s, u"Fax"_s,
            u"Email"_s, u"Address"_s, u"City"_s, u"State"_s, u"Postcode"_s, u"Country"_s, u"Notes"_s}));
    // `setValue` names the field by its row key, where `setText` takes the enum; both reach the
    // text that `text()` reads.
    form.setValue(u"firstName"_s, u" Rosa "_s);
    form.setValue(u"notes"_s, QString(150, u'n'));
    EXPECT_EQ(form.text(F::notes).size(), 100) << "pasted text keeps its first 100 characters";

    // A refusal keeps what was typed, says why and tells the bus nothing.
    service->refuses = true;
    ASSERT_TRUE(saved(form));
    EXPECT_TRUE(form.alerts()->isVisible());
    EXPECT_EQ(form.alerts()->title(), u"Error"_s);
    EXPECT_EQ(form.text(F::firstName), u" Rosa "_s);
    EXPECT_TRUE(heard.empty());
    form.alerts()->trigger(0);

    service->refuses = false;
    ASSERT_TRUE(saved(form));
    // The refused attempt was recorded before the error was thrown, so it counts as the first of
    // the two.
    ASSERT_EQ(service->created.size(), 2u) << "Done again sends the whole card again";
    const ContactCreateAndEditDTO &sent = service->created.back();
    EXPECT_FALSE(sent.id);
    EXPECT_EQ(sent.firstName, u" Rosa "_s) << "blanks are sent as typed";
    EXPECT_EQ(sent.notes, QString(100, u'n'));
    EXPECT_FALSE(sent.company) << "an empty text is left out";
    // Two saves but one event: the bus is told only after the service has accepted the card.
    EXPECT_EQ(heard, std::vector<ContactCrudAction::Kind>{ContactCrudAction::Kind::add});
}

TEST_F(ContactFormTest, AnEditStartsFromTheCardAndSendsItUnderItsId)
{
    ContactDTO card = contactsViewModelCard(42, u"Lena"_s, u"Voss"_s);
    card.notes = u"Old note"_s;
    card.mobile = u"5550100"_s;
    ContactEditViewModel form(card, deps());
    EXPECT_EQ(form.title(), u"Edit Contact"_s);
    EXPECT_EQ(form.text(F::firstName), u"Lena"_s);
    EXPECT_EQ(form.text(F::fax), QString()) << "an absent field starts empty";
    // The mobile number has seven digits, within the 6 to 17 allowed, and the absent fax does not
    // count against the card.
    EXPECT_TRUE(form.canSaveChanges()) << "a card with text and good numbers may be saved at once";
    form.setValue(u"notes"_s, QString());
    ASSERT_TRUE(saved(form));
    ASSERT_EQ(service->edited.size(), 1u);
    const ContactCreateAndEditDTO &sent = service->edited.front();
    EXPECT_EQ(sent.id, 42);
    EXPECT_FALSE(sent.notes) << "a cleared field is left out";
    EXPECT_FALSE(sent.fax);
    // The number was never touched in the form and is sent all the same: an edit carries every
    // filled field, not just the changed ones.
    EXPECT_EQ(sent.mobile, u"5550100"_s);
    EXPECT_EQ(heard, std::vector<ContactCrudAction::Kind>{ContactCrudAction::Kind::edit});
}

} // namespace
} // namespace kv
