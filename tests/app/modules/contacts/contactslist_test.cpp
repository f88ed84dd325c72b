// The contact list's order and search: plain code-point order, and a search that takes case, accents and
// blanks as typed while canonically equal forms match.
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

TEST(ContactsList, SortsByCodePointAndSearchesWithCaseAndAccents)
{
    // "Émile" written with a combining accent: canonically the same as "É".
    std::vector<ContactDTO> cards{contactsListCard(1, u"zoe"_s, u"Baker"_s), contactsListCard(2, u"Ann"_s, u"Lee"_s),
        contactsListCard(3, u"Joanne"_s, u"Smith"_s), contactsListCard(4, u"Adam"_s, u"Alpha"_s, u"Zeta"_s),
        contactsListCard(5, u"E\u0301mile"_s, u"Roy"_s), contactsListCard(6, u"bob"_s, u"Ortiz"_s),
        contactsListCard(9, u"Ann"_s, u"Lee"_s)};
    ContactDTO mailOnly = contactsListBlank(7);
    mailOnly.email = u"night@shift.example"_s;
    cards.push_back(mailOnly);
    cards.push_back(contactsListBlank(8));

    // Nothing first; capitals before small letters; "É" after "Z"; the company names a card; equal texts
    // keep the order received (2 before 9).
    EXPECT_EQ(contactsListIds(contactsDisplayList(cards, {})), (std::vector<std::int64_t>{8, 2, 9, 3, 4, 6, 7, 1, 5}));

    struct Search {
        QString text;
        std::vector<std::int64_t> ids;
    };
    const std::vector<Search> searches{
        {u"ann"_s, {3}},
        {u"Ann"_s, {2, 9}},
        {u" Ann"_s, {}},
        {u"ANN"_s, {}},
        {u"\u00C9mi"_s, {5}},
        {u"Emi"_s, {}},
        {u"emile"_s, {}},
        {u"Zeta"_s, {4}},
        {u"Alpha"_s, {}},
        {u"shift"_s, {7}},
    };
    for (const auto &s : searches)
        EXPECT_EQ(contactsListIds(contactsDisplayList(cards, s.text)), s.ids) << s.text.toStdString();
}

TEST(ContactsList, ACharacterBeyondTheBasicPlaneSortsAfterEveryOneInsideIt)
{
    // In UTF-16 the surrogate of U+1F600 is below U+FF21; as code points it is above.
    const std::vector<ContactDTO> cards{contactsListCard(1, u"\U0001F600"_s, {}), contactsListCard(2, u"\uFF21"_s, {})};
    EXPECT_EQ(contactsListIds(contactsDisplayList(cards, {})), (std::vector<std::int64_t>{2, 1}));
}

} // namespace
} // namespace kv
