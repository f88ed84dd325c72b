// The contact list's model over a cache layer and a service of the test's own: its rows and search, the form's
// body with empty texts left out, Done waiting for text, a deletion that is asked first and then removes that
// card alone and forgets only the contacts' cache, the right that changing a card takes, and the one page view.
#include "app/shell/fixedauthorization.h"
#include "contacts/contactsservice.h"
#include "contacts/contactsviewmodel.h"

#include "dto/account/kvperm.h"
#include "mobilecore/cachelayers/contactscachelayerprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

class ContactsViewModelLayer final : public ContactsCacheLayerProtocol {
public:
    QCoro::Task<std::vector<ContactDTO>> getContacts(RefreshPolicy policy) override
    {
        policies.push_back(policy);
        std::vector<ContactDTO> answer = cards;
        co_return answer;
    }
    std::optional<QDateTime> getContactsLastUpdatedDate() const override { return std::nullopt; }
    void purgeAll() override { ++purges; }

    std::vector<ContactDTO> cards;
    std::vector<RefreshPolicy> policies;
    int purges = 0;
};

class ContactsViewModelService final : public ContactsServiceProtocol {
public:
    QCoro::Task<void> create(ContactCreateAndEditDTO contact) override
    {
        created.push_back(contact);
        co_return;
    }
    QCoro::Task<void> edit(ContactCreateAndEditDTO contact) override
    {
        edited.push_back(contact);
        co_return;
    }
    QCoro::Task<void> remove(std::int64_t contactId) override
    {
        removed.push_back(contactId);
        co_return;
    }

    std::vector<ContactCreateAndEditDTO> created;
    std::vector<ContactCreateAndEditDTO> edited;
    std::vector<std::int64_t> removed;
};

class ContactsViewModelAnalytics final : public AnalyticsLoggerProtocol {
public:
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
    card.company = std::nullopt;
    card.editable = true;
    return card;
}

class ContactsViewModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        layer->cards = {contactsViewModelCard(1, u"Ann"_s, u"Lee"_s), contactsViewModelCard(2, u"Bo"_s, u"Park"_s),
            contactsViewModelCard(3, u"Ben"_s, u"Ortiz"_s), contactsViewModelCard(4, u"Cara"_s, u"Patel"_s)};
        auth->employeePermissions = {KV_PERM::editContacts};
        model = std::make_unique<ContactsViewModel>(ContactsViewModel::Dependencies{
            .cache = layer, .service = service, .actions = nullptr, .isPad = false, .auth = auth, .logger = analytics});
        tester = std::make_unique<QAbstractItemModelTester>(
            model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy loaded(model.get(), &ContactsViewModel::loadFinished);
        model->load(1);
        // A cache layer that answers at once may end the load before it is waited for.
        ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(5000));
    }

    std::shared_ptr<ContactsViewModelLayer> layer = std::make_shared<ContactsViewModelLayer>();
    std::shared_ptr<ContactsViewModelService> service = std::make_shared<ContactsViewModelService>();
    std::shared_ptr<test::FixedAuthorization> auth = std::make_shared<test::FixedAuthorization>();
    std::shared_ptr<ContactsViewModelAnalytics> analytics = std::make_shared<ContactsViewModelAnalytics>();
    std::unique_ptr<ContactsViewModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ContactsViewModelTest, RowsAreTheCardsInOrderWithoutSectionsAndTheSearchTakesTheTextAsTyped)
{
    const auto ids = [&] {
        std::vector<std::int64_t> shown;
        for (const auto &row : model->rowModel().items())
            shown.push_back(row.id);
        return shown;
    };
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 2, 4})) << "Ben Ortiz before Bo Park, and no header rows";
    model->setSearchString(u"ann"_s);
    EXPECT_TRUE(ids().empty()) << "small letters do not find Ann Lee";
    model->setSearchString(u"Pa"_s);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{2, 4}));
    model->setSearchString({});
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 2, 4}));
}

TEST_F(ContactsViewModelTest, TheFormSendsOnlyTheTextsTypedAndWaitsForOne)
{
    model->beginCreate();
    EXPECT_FALSE(model->canSave());
    model->setFormValue(u"firstName"_s, u"   "_s);
    EXPECT_FALSE(model->canSave()) << "blanks are no text";
    model->setFormValue(u"company"_s, u"Bay Bakery"_s);
    ASSERT_TRUE(model->canSave());
    QSignalSpy loaded(model.get(), &ContactsViewModel::loadFinished);
    model->saveForm();
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(5000));
    ASSERT_EQ(service->created.size(), 1u);
    const ContactCreateAndEditDTO &sent = service->created.front();
    EXPECT_EQ(sent.company, u"Bay Bakery"_s);
    EXPECT_FALSE(sent.firstName) << "an empty or blank text is left out";
    EXPECT_FALSE(sent.lastName);
    EXPECT_FALSE(sent.id);
    EXPECT_FALSE(model->formShown());
    EXPECT_EQ(layer->policies.back(), RefreshPolicy::reload) << "the list comes from the server after a save";
}

TEST_F(ContactsViewModelTest, DeletingACardRemovesItAloneAndForgetsOnlyTheContactsCache)
{
    model->select(2);
    ASSERT_TRUE(model->detailShown());
    model->deleteSelected();
    AlertPresenter *alerts = model->alerts();
    ASSERT_TRUE(alerts->isVisible());
    EXPECT_EQ(alerts->title(), u"Delete this Contact"_s);
    EXPECT_EQ(alerts->message(), QString());
    EXPECT_EQ(alerts->buttonTitles(), (QStringList{u"Delete"_s, u"Cancel"_s}));
    alerts->trigger(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(service->removed.empty()) << "Cancel deletes nothing";
    EXPECT_TRUE(model->detailShown());

    model->deleteSelected();
    ASSERT_TRUE(alerts->isVisible());
    alerts->trigger(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->removed.empty() && !model->writeRequest()->isBusy(); }, 5000));
    EXPECT_EQ(service->removed, std::vector<std::int64_t>{2});
    EXPECT_EQ(layer->purges, 1);
    QList<qint64> ids;
    for (const auto &row : model->rowModel().items())
        ids.append(row.id);
    EXPECT_EQ(ids, (QList<qint64>{1, 3, 4}));
    EXPECT_FALSE(model->detailShown());
}

TEST_F(ContactsViewModelTest, ChangingOrDeletingACardTakesAnEditableCardAndTheRight)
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
        QSignalSpy loaded(model.get(), &ContactsViewModel::loadFinished);
        model->load(0);
        ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(5000));
        model->select(1);
        const bool allowed = c.editable && c.right;
        EXPECT_EQ(model->detailEditable(), allowed);
        model->beginEdit();
        EXPECT_EQ(model->formShown(), allowed);
        model->cancelForm();
        model->deleteSelected();
        EXPECT_EQ(model->alerts()->isVisible(), allowed) << "only an allowed deletion is asked about";
        if (model->alerts()->isVisible())
            model->alerts()->trigger(1);
    }
    EXPECT_TRUE(service->removed.empty());
}

TEST_F(ContactsViewModelTest, TheListLogsOnePageViewHoweverOftenItShows)
{
    model->loadViewIfNeeded();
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

} // namespace
} // namespace kv
