// The contact list's order, search and index letters, which ignore case and accents.
#include "contacts/contactslist.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// A card as the server sends one: the fields it leaves out are absent.
ContactDTO contactsListBlank(std::int64_t id)
{
    ContactDTO card;
    card.id = id;
    for (auto field : {&ContactDTO::firstName, &ContactDTO::lastName, &ContactDTO::company, &ContactDTO::deptTitle,
             &ContactDTO::office, &ContactDTO::mobile, &ContactDTO::fax, &ContactDTO::email, &ContactDTO::address,
             &ContactDTO::city, &ContactDTO::state, &ContactDTO::zip, &ContactDTO::country, &ContactDTO::notes})
        card.*field = std::nullopt;
    return card;
}

ContactDTO contactsListCard(std::int64_t id, const QString &first, const QString &last, const QString &company = {})
{
    ContactDTO card = contactsListBlank(id);
    if (!first.isEmpty())
        card.firstName = first;
    if (!last.isEmpty())
        card.lastName = last;
    if (!company.isEmpty())
        card.company = company;
    return card;
}

std::vector<std::int64_t> contactsListIds(const std::vector<ContactDTO> &cards)
{
    std::vector<std::int64_t> ids;
    for (const auto &card : cards)
        ids.push_back(card.id);
    return ids;
}

TEST(ContactsList, SortsAndSearchesWithoutCaseOrAccents)
{
    std::vector<ContactDTO> cards{contactsListCard(1, u"zoe"_s, u"Baker"_s), contactsListCard(2, u"Ann"_s, u"Lee"_s),
        contactsListCard(3, u"Joanne"_s, u"Smith"_s), contactsListCard(4, u"Adam"_s, u"Alpha"_s, u"Zeta"_s),
        contactsListCard(5, u"Émile"_s, u"Roy"_s), contactsListCard(6, u"bob"_s, u"Ortiz"_s)};
    ContactDTO mailOnly = contactsListBlank(7);
    mailOnly.email = u"night@shift.example"_s;
    cards.push_back(mailOnly);
    cards.push_back(contactsListBlank(8));

    // The company names a card; a small letter sorts among the capitals; nothing sorts first.
    EXPECT_EQ(contactsListIds(contactsDisplayList(cards, {})), (std::vector<std::int64_t>{8, 2, 6, 5, 3, 7, 4, 1}));

    struct Search {
        QString text;
        std::vector<std::int64_t> ids;
    };
    const std::vector<Search> searches{
        {u"ann"_s, {2, 3}},
        {u"  ANN "_s, {2, 3}},
        {u"emile"_s, {5}},
        {u"ÉMI"_s, {5}},
        {u"zeta"_s, {4}},
        {u"alpha"_s, {}},
        {u"shift"_s, {7}},
        {u"nobody"_s, {}},
    };
    for (const auto &s : searches)
        EXPECT_EQ(contactsListIds(contactsDisplayList(cards, s.text)), s.ids) << s.text.toStdString();
}

TEST(ContactsList, IndexLettersFoldAccentsAndGatherTheRest)
{
    EXPECT_EQ(contactsSectionLetter(contactsListCard(1, u"émile"_s, {})), u"E"_s);
    EXPECT_EQ(contactsSectionLetter(contactsListCard(2, u"zoe"_s, {})), u"Z"_s);
    EXPECT_EQ(contactsSectionLetter(contactsListCard(3, u"4th"_s, u"Street"_s)), u"#"_s);
    EXPECT_EQ(contactsSectionLetter(contactsListBlank(4)), u"#"_s);
}

} // namespace
} // namespace kv
