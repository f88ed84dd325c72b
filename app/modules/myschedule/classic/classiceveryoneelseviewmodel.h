#pragma once

#include "myschedule/daydetails/myscheduleeveryoneelseviewmodel.h"
#include "uicomponents/scene/screenrequest.h"

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// moc cannot parse the C++20 library headers these reach; it needs none of them.
#ifndef Q_MOC_RUN
#include "myschedule/shiftitemtype.h"
#endif

namespace kv {

class AuthorizationProtocol;
class ContactActionsServiceProtocol;
class MyScheduleDetailsServiceProtocol;

/**
 * The Everyone Else section of the classic day details: for the selected row, the coworkers who work
 * its day part or, on the second segment, those who do not work then. A shift in another store shows
 * only the hint to switch stores; the kept part of a released shift and an offered row show nothing.
 * A failed load keeps the rows shown and says so in place of the lists, with a way to try again;
 * changing the segment after a failure tries again too.
 */
class ClassicEveryoneElseViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the classic day details make their Everyone Else section")

    Q_PROPERTY(kv::CoworkerRowsModel *working READ working CONSTANT)
    Q_PROPERTY(kv::CoworkerRowsModel *notWorking READ notWorking CONSTANT)
    Q_PROPERTY(Group selectedGroup READ selectedGroup WRITE setSelectedGroup NOTIFY selectedGroupChanged)
    Q_PROPERTY(Block block READ block NOTIFY contentChanged)
    Q_PROPERTY(QString dayPartName READ dayPartName NOTIFY contentChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY contentChanged)

public:
    /** The two groups of coworkers, in the order the segmented control shows them. */
    enum class Group { Working, NotWorking };
    Q_ENUM(Group)
    /** What the section shows under the control for the selected group. */
    enum class Block {
        NoDataBlock, ///< no row yet, or nobody who is off
        WorkingList, ///< the working rows, or the empty-day card when there are none
        NotWorkingList,
        OtherStoreNotice, ///< the row is a shift in another store
        NothingShown, ///< the kept part of a released shift, or an offered row
    };
    Q_ENUM(Block)

    ClassicEveryoneElseViewModel(std::shared_ptr<AuthorizationProtocol> auth,
        std::shared_ptr<MyScheduleDetailsServiceProtocol> service,
        std::shared_ptr<ContactActionsServiceProtocol> contacts = nullptr, QObject *parent = nullptr);
    ~ClassicEveryoneElseViewModel() override;

    [[nodiscard]] CoworkerRowsModel *working() const { return m_working; }
    [[nodiscard]] CoworkerRowsModel *notWorking() const { return m_notWorking; }
    [[nodiscard]] Group selectedGroup() const { return m_group; }
    void setSelectedGroup(Group group);
    [[nodiscard]] Block block() const;
    [[nodiscard]] QString dayPartName() const;
    [[nodiscard]] bool loading() const { return m_request.isBusy(); }
    /** The last load failed: the rows shown are not this row's, or not all of them. */
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const std::optional<ShiftItemType> &row() const { return m_row; }

    /**
     * Loads the coworkers of `row`; a load asked for while one runs follows it. `dayShifts`, the
     * day's shifts as the schedule holds them, give the working rows their trade status.
     */
    void fetchData(ShiftItemType row, std::vector<ShiftDTOPtr> dayShifts = {});
    /** Loads the current row again. */
    Q_INVOKABLE void retry();
    /** Who hears of a failed load (the day details show it); the section itself only marks it. */
    void setFailureHandler(std::function<void(const std::exception_ptr &)> onFailure);

    /** What one load brought, for its coroutine. */
    struct Loaded;

Q_SIGNALS:
    void selectedGroupChanged();
    void contentChanged();
    void loadingChanged();

private:
    void startLoad();
    void apply(std::uint64_t generation, std::shared_ptr<Loaded> loaded);

    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<MyScheduleDetailsServiceProtocol> m_service;
    CoworkerRowsModel *m_working;
    CoworkerRowsModel *m_notWorking;
    std::optional<ShiftItemType> m_row;
    std::vector<ShiftDTOPtr> m_dayShifts;
    Group m_group = Group::Working;
    std::uint64_t m_generation = 0;
    bool m_failed = false;
    bool m_dropFailure = false;
    std::optional<std::int64_t> m_keptWorking;
    std::optional<std::int64_t> m_keptNotWorking;
    std::function<void(const std::exception_ptr &)> m_onFailure;
    ScreenRequest m_request;
};

} // namespace kv
