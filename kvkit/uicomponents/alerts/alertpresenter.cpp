/*
 * Holds at most one current alert and a first-in, first-out queue of waiting ones. An accepted
 * alert goes through the queue even when nothing is showing, and triggering a button clears the
 * current alert and moves the queue on. The getters read the current alert afresh on each call and
 * give empty values when there is none, so every change to it is followed by currentChanged.
 */
#include "uicomponents/alerts/alertpresenter.h"

#include "uicomponents/theme/color.h"

#include <algorithm>

namespace kv {

AlertPresenter::AlertPresenter(QObject *parent) : QObject(parent)
{
}

AlertPresenter::~AlertPresenter() = default;

void AlertPresenter::present(Alert alert)
{
    // Filled in before the comparisons and the queue, so each alert kept here has at least one
    // button that trigger() accepts.
    if (alert.buttons.isEmpty())
        alert.buttons.append(AlertButton::ok());
    if (m_current && m_current->readsSameAs(alert))
        return;
    if (std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Alert &a) { return a.readsSameAs(alert); }))
        return;
    m_waiting.push_back(std::move(alert));
    if (!m_current)
        showNext();
}

void AlertPresenter::trigger(int buttonIndex)
{
    // An index that no longer fits, or a press after the alert has closed, does nothing.
    if (!m_current || buttonIndex < 0 || buttonIndex >= m_current->buttons.size())
        return;
    // Close before the action runs, so the action may present the next alert itself.
    const std::function<void()> action = m_current->buttons[buttonIndex].action;
    // The action was copied out above because this destroys the alert that owns it.
    m_current.reset();
    Q_EMIT currentChanged();
    if (action)
        action();
    // If the action presented an alert, present() has already called showNext(). With A waiting
    // and the action presenting B, A is now current and B waits; a second showNext() would
    // overwrite A.
    if (!m_current)
        showNext();
}

void AlertPresenter::showNext()
{
    if (m_waiting.empty())
        return;
    // Move the alert out before pop_front() destroys its slot.
    m_current = std::move(m_waiting.front());
    m_waiting.pop_front();
    Q_EMIT currentChanged();
}

QString AlertPresenter::title() const
{
    return m_current ? m_current->title : QString();
}

QString AlertPresenter::message() const
{
    return m_current ? m_current->message : QString();
}

QString AlertPresenter::accessibilityIdentifier() const
{
    return m_current ? m_current->accessibilityIdentifier : QString();
}

QStringList AlertPresenter::buttonTitles() const
{
    QStringList titles;
    if (m_current) {
        for (const AlertButton &button : m_current->buttons)
            titles.append(button.title);
    }
    return titles;
}

QList<int> AlertPresenter::buttonStyles() const
{
    QList<int> styles;
    if (m_current) {
        for (const AlertButton &button : m_current->buttons)
            styles.append(static_cast<int>(button.style));
    }
    return styles;
}

QStringList AlertPresenter::buttonIdentifiers() const
{
    QStringList names;
    if (m_current) {
        for (const AlertButton &button : m_current->buttons)
            names.append(button.identifier);
    }
    return names;
}

QColor AlertPresenter::tintColor() const
{
    if (m_current && m_current->tintColor.isValid())
        return m_current->tintColor;
    return Color::sysColorPrimary();
}

} // namespace kv
