#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>
#include <set>
#include <vector>

namespace kv {

/** One coworker the chooser offers: id, name, the schedules the coworker works in and the photo. */
struct MessageChooserContact {
    QString id;
    QString name;
    QStringList schedules;
    /** Empty: the initials stand in its place. */
    QUrl photo;
};

/**
 * The choice of a message's recipients, by whole schedules or by single coworkers, with the two kept
 * consistent: choosing a schedule chooses all its members but the user, and a schedule reads as chosen as
 * soon as all its members but the user are chosen. A schedule tapped reads as chosen even when it adds
 * nobody (the user's own alone). Un-choosing a schedule keeps the members another chosen schedule holds.
 * Prefilled ids the directory does not know stay chosen.
 */
class MessageRecipientChooser {
public:
    MessageRecipientChooser(std::vector<MessageChooserContact> contacts, std::map<QString, QStringList> schedules,
        QString ownId, const QStringList &prefilled);

    [[nodiscard]] const std::vector<MessageChooserContact> &contacts() const { return m_contacts; }
    /** The schedules' names, sorted without regard to case. */
    [[nodiscard]] QStringList scheduleNames() const;
    [[nodiscard]] bool isChosen(const QString &contactId) const { return m_staff.contains(contactId); }
    [[nodiscard]] bool isScheduleChosen(const QString &name) const { return m_schedules.contains(name); }
    void toggleContact(const QString &contactId);
    void toggleSchedule(const QString &name);
    /** The chosen ids: first the prefilled ones still chosen, in their order, then the others in directory order. */
    [[nodiscard]] QStringList recipients() const;

private:
    void chooseCompleteSchedules();
    [[nodiscard]] QStringList membersButMe(const QString &schedule) const;

    std::vector<MessageChooserContact> m_contacts;
    std::map<QString, QStringList> m_members;
    QString m_ownId;
    QStringList m_prefilled;
    std::set<QString> m_staff;
    std::set<QString> m_schedules;
};

/** The text folded for a search: without case and without accents. */
[[nodiscard]] QString messagingSearchFold(const QString &text);

} // namespace kv
