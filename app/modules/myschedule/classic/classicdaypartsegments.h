#pragma once

#include <QObject>
#include <QStringList>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

#ifndef Q_MOC_RUN
#include "myschedule/myschedulerows.h"
#endif

namespace kv {

class AuthorizationProtocol;
class MyScheduleStoreProtocol;
struct MyScheduleAction;

/**
 * The tablet's day-part control above the classic day details: one segment per row of the day the list
 * selected. Choosing a segment, by the user or by a new day, tells the list which row to mark and the
 * details column which row to load.
 */
class ClassicDayPartSegments final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the schedule's coordinator makes the day-part control's model")
    Q_PROPERTY(QString title READ title NOTIFY dayChanged)
    Q_PROPERTY(bool isToday READ isToday NOTIFY dayChanged)
    Q_PROPERTY(QStringList titles READ titles NOTIFY dayChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)

public:
    ClassicDayPartSegments(std::shared_ptr<MyScheduleStoreProtocol> store, std::shared_ptr<AuthorizationProtocol> auth,
        QObject *parent = nullptr);
    ~ClassicDayPartSegments() override;

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] bool isToday() const { return m_isToday; }
    [[nodiscard]] QStringList titles() const { return m_titles; }
    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);

Q_SIGNALS:
    void dayChanged();
    void selectedIndexChanged();

private:
    void onAction(const MyScheduleAction &action);
    void announce();

    std::shared_ptr<MyScheduleStoreProtocol> m_store;
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::optional<MyScheduleDayRow> m_day;
    QString m_title;
    bool m_isToday = false;
    QStringList m_titles;
    int m_selectedIndex = -1;
};

} // namespace kv
