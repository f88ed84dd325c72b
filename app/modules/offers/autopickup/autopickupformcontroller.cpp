/*
 * Holds the create form as one optional value: open() fills it, the setters change it, and close()
 * empties it. While it is empty the setters do nothing and most getters give blank or zero values.
 * Changes to the shifts or their times also pass through rebuildChoices(), which redraws the rows
 * QML shows, and formChanged then tells QML to read everything again. saveCreate() copies the
 * form, hands the copy to the data holder through the save request, closes the form and has the
 * module load again after the answer.
 */
#include "autopickupformcontroller.h"

#include "autopickupanalytics.h"
#include "autopickupreleasedata.h"
#include "autopickupviewmodel.h"

#include "foundation/localized.h"

#include <QCoro/QCoroTask>
#include <QLocale>

namespace kv {

namespace {

QString autoPickupFormDateText(QDate date)
{
    return AutoPickupViewModel::dayText(date);
}

} // namespace

// The position in this table is the index that setFormBuffer() takes and formBufferIndex()
// returns, and bufferNames() keeps the same order, so index 7 means "1 Day" and 24 hours. The
// table must keep entries for 0 and 2 hours, the values open() starts with. An added entry also
// needs the array size changed in the header.
const std::array<AutoPickupFormController::BufferOption, 11> &AutoPickupFormController::bufferOptions()
{
    static const std::array<BufferOption, 11> options{
        {{"None", 0}, {"2 Hours", 2}, {"4 Hours", 4}, {"6 Hours", 6}, {"8 Hours", 8}, {"12 Hours", 12},
            {"16 Hours", 16}, {"1 Day", 24}, {"2 Days", 48}, {"3 Days", 72}, {"4 Days", 96}}};
    return options;
}

// The module must not be null, as its alerts are fetched here. It becomes the Qt parent and so
// deletes this controller; nothing here deletes m_module.
AutoPickupFormController::AutoPickupFormController(AutoPickupViewModel *module)
    : QObject(module), m_module(module), m_save(this, module->alerts())
{
}

AutoPickupFormController::~AutoPickupFormController() = default;

void AutoPickupFormController::open(bool pickup, std::optional<QDate> day)
{
    Form form;
    form.pickup = pickup;
    form.bufferHours = pickup ? 2 : 0;
    form.date = day.value_or(m_module->firstRuleDay());
    // Every store shift starts out chosen and none has a time limit, so a form saved untouched
    // asks for one rule per shift.
    const QMap<QString, QString> options = m_module->dataHolder().shiftOptions();
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        form.shiftIds.insert(it.key());
    m_form = std::move(form);
    if (const auto &analytics = m_module->analytics()) {
        analytics->trackScreen(
            pickup ? QStringLiteral("Auto Pickup Create Screen") : QStringLiteral("Auto Release Create Screen"));
        // The shift chooser is part of the form here, so it opens with it.
        analytics->trackScreen(QStringLiteral("Auto Pickup Checklist Screen"));
    }
    // Runs after m_form is set, because it reads the form, and before the signal, so that handlers
    // find the new rows.
    rebuildChoices();
    Q_EMIT formChanged();
}

void AutoPickupFormController::close()
{
    // The form goes first: rebuildChoices() then empties the rows, and formShown() is already
    // false when the signal and formClosed() run.
    m_form.reset();
    rebuildChoices();
    Q_EMIT formChanged();
    m_module->formClosed();
}

QString AutoPickupFormController::formTitle() const
{
    return localized(formPickup() ? "CreateAutoPickup" : "CreateAutoRelease");
}

QString AutoPickupFormController::earliestDateText() const
{
    return autoPickupFormDateText(AutoPickupReleaseData::earliestTradeDate(m_module->firstRuleDay()));
}

QString AutoPickupFormController::latestDateText() const
{
    return autoPickupFormDateText(AutoPickupReleaseData::latestTradeDate(m_module->today()));
}

QString AutoPickupFormController::formDateText() const
{
    return m_form ? autoPickupFormDateText(m_form->date) : QString();
}

QDateTime AutoPickupFormController::formDateTime() const
{
    // Only the day matters, since setFormDate() drops the time. Noon keeps the value on the same
    // day when it is shifted by a few hours.
    return m_form ? QDateTime(m_form->date, QTime(12, 0)) : QDateTime();
}

QDateTime AutoPickupFormController::earliestDateTime() const
{
    return QDateTime(AutoPickupReleaseData::earliestTradeDate(m_module->firstRuleDay()), QTime(0, 0));
}

QDateTime AutoPickupFormController::latestDateTime() const
{
    // The end of the last day, not its start: formDateTime() gives noon, which on the last day
    // would otherwise lie beyond this upper limit.
    return QDateTime(AutoPickupReleaseData::latestTradeDate(m_module->today()), QTime(23, 59));
}

// Both ends of the window are allowed. An invalid pick or a day outside the window leaves the old
// date in place and sends no signal.
void AutoPickupFormController::setFormDate(const QDateTime &picked)
{
    const QDate day = picked.date();
    // Only a day of the window can be chosen.
    if (!m_form || !day.isValid() || day < m_module->firstRuleDay()
        || day > AutoPickupReleaseData::latestTradeDate(m_module->today()))
        return;
    m_form->date = day;
    Q_EMIT formChanged();
}

QStringList AutoPickupFormController::bufferNames() const
{
    QStringList names;
    for (const BufferOption &option : bufferOptions())
        names << localized(option.name);
    return names;
}

// Finds the table entry by its hours: a new pick-up form holds 2 and gives index 1. Without a
// form, or with hours the table lacks, the answer is 0, so formBufferText() can use the result as
// an index unchecked.
int AutoPickupFormController::formBufferIndex() const
{
    const auto &options = bufferOptions();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (m_form && options[i].hours == m_form->bufferHours)
            return int(i);
    return 0;
}

QString AutoPickupFormController::formBufferText() const
{
    return localized(bufferOptions()[std::size_t(formBufferIndex())].name);
}

// Release rules refuse a buffer and so keep the 0 that open() gave them.
void AutoPickupFormController::setFormBuffer(int index)
{
    if (!m_form || !m_form->pickup || index < 0 || index >= int(bufferOptions().size()))
        return;
    m_form->bufferHours = bufferOptions()[std::size_t(index)].hours;
    Q_EMIT formChanged();
}

QString AutoPickupFormController::formShiftsText() const
{
    if (!m_form)
        return {};
    QStringList names;
    const QMap<QString, QString> options = m_module->dataHolder().shiftOptions();
    // A QMap walks its keys in text order: "10" before "9".
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        if (m_form->shiftIds.contains(it.key()))
            names << it.value();
    return names.join(QStringLiteral(", "));
}

// Must run after each change to the chosen shifts or their times, as the rows hold copies. Row
// order is the key order of the options, and toggleShift() and setShiftAfter() turn a row index
// back into a key through these rows. Without a form the list becomes empty.
void AutoPickupFormController::rebuildChoices()
{
    QList<AutoPickupShiftChoice> choices;
    if (m_form) {
        const QMap<QString, QString> options = m_module->dataHolder().shiftOptions();
        for (auto it = options.cbegin(); it != options.cend(); ++it) {
            AutoPickupShiftChoice choice;
            choice.key = it.key();
            choice.name = it.value();
            choice.chosen = m_form->shiftIds.contains(it.key());
            const auto time = m_form->specials.constFind(it.key());
            // A stored time takes the place of "%@" in the localized text; a shift without one
            // reads as anytime. The time shows even while the shift is not chosen.
            choice.timeText = time == m_form->specials.cend()
                ? localized("AnytimeLowerCase")
                : localized("AfterLowerCaseWithFormat").replace(QStringLiteral("%@"), *time);
            choices << choice;
        }
    }
    m_choices.setItems(std::move(choices));
}

void AutoPickupFormController::toggleShift(int index)
{
    if (!m_form || index < 0 || index >= int(m_choices.items().size()))
        return;
    const QString key = m_choices.items().at(index).key;
    if (m_form->shiftIds.contains(key)) {
        // Dropping the only chosen shift changes nothing, so tapping cannot leave the form without
        // a shift.
        if (m_form->shiftIds.size() > 1)
            m_form->shiftIds.remove(key);
    } else {
        m_form->shiftIds.insert(key);
    }
    rebuildChoices();
    Q_EMIT formChanged();
}

// Stores the time as text under the shift's key, replacing an earlier one: 17 and 30 become "5:30
// PM". An impossible time such as hour 25 is ignored. The shift is not chosen by this, and its
// time outlasts being dropped and chosen again.
void AutoPickupFormController::setShiftAfter(int index, int hour, int minute)
{
    const QTime time(hour, minute);
    if (!m_form || !time.isValid() || index < 0 || index >= int(m_choices.items().size()))
        return;
    // The server reads the en_US "h:mm a" form, whatever the device's language.
    m_form->specials.insert(m_choices.items().at(index).key,
        QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QStringLiteral("h:mm AP")));
    rebuildChoices();
    Q_EMIT formChanged();
}

void AutoPickupFormController::resetShiftTimes()
{
    if (!m_form)
        return;
    m_form->specials.clear();
    rebuildChoices();
    Q_EMIT formChanged();
}

std::set<QString> AutoPickupFormController::formShiftIds() const
{
    std::set<QString> keys;
    if (m_form)
        for (const QString &key : m_form->shiftIds)
            keys.insert(key);
    return keys;
}

// With shifts "1" and "2" timed but only "2" chosen, the result holds just the time of "2"; the
// form itself keeps both.
QMap<QString, QString> AutoPickupFormController::formSpecials() const
{
    if (!m_form)
        return {};
    // Only the times of the shifts that are sent.
    QMap<QString, QString> specials;
    for (auto it = m_form->specials.cbegin(); it != m_form->specials.cend(); ++it)
        if (m_form->shiftIds.contains(it.key()))
            specials.insert(it.key(), it.value());
    return specials;
}

void AutoPickupFormController::cancelCreate(bool backToMenu)
{
    // A second cancel ends here, so the module is not told twice that the form closed.
    if (!m_form)
        return;
    close();
    // A tablet's form sits in the create menu's popover: its Cancel leaves the menu, until the user closes it.
    if (backToMenu && m_module->isPad())
        m_module->openCreateMenu();
}

void AutoPickupFormController::saveCreate()
{
    if (!m_form || m_save.isBusy())
        return;
    // Copies are taken because close() below empties m_form while the creations may still be
    // running.
    const Form form = *m_form;
    std::set<QString> keys = formShiftIds();
    QMap<QString, QString> specials = formSpecials();
    // The lambda is mutable because it moves the keys and times out of its captures, which makes
    // it good for one call only.
    const bool started = m_save.run(
        [this, form, keys = std::move(keys), specials = std::move(specials)]() mutable {
            return m_module->dataHolder().createTrades(
                form.pickup, form.date, form.bufferHours, std::move(keys), std::move(specials));
        },
        [this](int taken) {
            Q_EMIT writeFinished(taken);
            // A tablet's list then opens its first rule beside it.
            m_module->load(1, m_module->segment() == 1);
        },
        [this](const std::exception_ptr &) {
            // A failure reports 0 rules taken, but the list is loaded again just as after a
            // success.
            Q_EMIT writeFinished(0);
            m_module->load(1, m_module->segment() == 1);
        });
    // Closes once the creations have started, without waiting for their result. If the request did
    // not start, the form stays open with its entries.
    if (started)
        close();
}

} // namespace kv
