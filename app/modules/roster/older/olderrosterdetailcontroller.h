#pragma once

#include <QDate>
#include <QObject>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "olderrostercontacts.h"
#include "olderrosterrows.h"

#include "models/shift.h"
#include "uicomponents/images/imagecache.h"

#include <memory>
#include <optional>

namespace kv {

class RosterDataManager;

/**
 * The employee of one shift, opened from a row of the tablet's chart: the shift's times with its day part,
 * schedule, job and location, a pending trade, the hours, and the call, text, e-mail and message actions.
 */
class OlderRosterDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older roster opens its employee details")

    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    Q_PROPERTY(kv::OlderRosterDetail detail READ detail NOTIFY detailChanged)
    /** The app's picture cache, through which the employee's photo loads; none: the placeholder only. */
    Q_PROPERTY(kv::ImageCache *photos READ photos CONSTANT)

public:
    OlderRosterDetailController(
        std::shared_ptr<RosterDataManager> manager, OlderRosterContacts contacts, QObject *parent = nullptr);
    ~OlderRosterDetailController() override;

    /** Shows the employee of `shift`, a shift of `day`. */
    void show(const older::Shift &shift, QDate day);
    /** Shows nothing. */
    void clear();
    /** The detail of a shift of `day`, as the page shows it. */
    [[nodiscard]] OlderRosterDetail detailOf(const older::Shift &shift, QDate day) const;

    [[nodiscard]] bool detailShown() const { return m_detail.has_value(); }
    [[nodiscard]] OlderRosterDetail detail() const { return m_detail.value_or(OlderRosterDetail{}); }
    [[nodiscard]] ImageCache *photos() const { return m_contacts.photoCache(); }

    Q_INVOKABLE void callEmployee(const QString &employeeId);
    Q_INVOKABLE void textEmployee(const QString &employeeId);
    Q_INVOKABLE void emailEmployee(const QString &employeeId);
    Q_INVOKABLE void messageEmployee(const QString &employeeId);

Q_SIGNALS:
    void detailChanged();

private:
    std::shared_ptr<RosterDataManager> m_manager;
    OlderRosterContacts m_contacts;
    std::optional<OlderRosterDetail> m_detail;
};

} // namespace kv
