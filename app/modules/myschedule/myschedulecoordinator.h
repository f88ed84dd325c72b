#pragma once

#include "shell/registry/modulecoordinator.h"
#include "tradeflowsprotocol.h"

#include "uicomponents/coordinators/basenavigationcoordinator.h"
#include "uicomponents/theme/userinterfaceidiom.h"

#include "foundation/instant.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

// Declared only: the coding facade's header is not for moc.
struct BroadcastMessageDTO;
struct JobDTO;
struct MyScheduleAction;
struct MyScheduleDayRow;
struct MyScheduleShiftsViewModel;
struct ShiftDTO;
struct ZantoOrganizationConfigDTO;
class MyScheduleContainerViewModel;
class MyScheduleDetailsNewDesignViewModel;
class MyScheduleStoreProtocol;
class MyScheduleWeeksModel;
class MyScheduleViewModel;
class MyScheduleDetailsViewModel;
struct SchedulesInfoModel;
class ShiftItemType;
class NotificationCenter;
class Registry;
class SplitController;

/**
 * The navigation every schedule screen of both designs holds. The requirements that open the list's
 * day details, the trade flows and the pay estimate join with their screens.
 */
class MyScheduleCoordinatorProtocol {
public:
    virtual ~MyScheduleCoordinatorProtocol();

    [[nodiscard]] virtual bool isNewDesignEnabled() const = 0;
    /** Presents the store's broadcast messages, in the order given. */
    virtual void showBroadcastMessagesView(std::vector<BroadcastMessageDTO> messages) = 0;
    /** Asks for the store chooser; a phone first returns to the list. */
    virtual void showSelectStoreView(bool isPad) = 0;
    /** Dismisses the presented screen; nothing when none is presented. */
    virtual void dismissModal() = 0;
    /** Returns to the previous screen on a phone; nothing on a tablet. */
    virtual void dismissView(bool isPad) = 0;
    /**
     * Opens a day's details for the tapped day and, when a shift or day part was tapped, its row:
     * pushed on a phone, in the details column on a tablet. Nothing by default.
     */
    virtual void showDayDetails(
        std::shared_ptr<const MyScheduleDayRow> dayRow, std::optional<MyScheduleShiftsViewModel> shiftRow);
    /**
     * Opens the coworkers of a day: from its details when `scheduled` (over them, with a way back to
     * them), else from the list for a day the user does not work. `isAvailable`: opened from open shifts.
     * Nothing by default.
     */
    virtual void showEveryoneElseView(std::shared_ptr<const MyScheduleDayRow> day, bool isAvailable, bool scheduled);
    // The trade flows; a navigation that opens none ignores them.

    /** Presents the release of one of the user's shifts in the coordinator's design. */
    virtual void showReleaseFlow(std::shared_ptr<ShiftDTO> shift, QString dayPartName, QString scheduleName,
        QString timeInterval, std::shared_ptr<const JobDTO> job);
    /** Presents the pick-up reason of an open or released shift; `title` names whose shift it is. */
    virtual void showPickupFlow(std::shared_ptr<ShiftDTO> shift, QString title);
    /**
     * Presents the swap of the user's shift: its candidates, then the request; names by employee id and
     * day parts by id.
     */
    virtual void showSwapFlow(std::shared_ptr<ShiftDTO> shift, std::map<std::int64_t, QString> employeeNames,
        std::vector<std::shared_ptr<const JobDTO>> jobs, std::map<std::int64_t, QString> dayPartNames,
        QString scheduleName);
};

/**
 * Builds and places the employee's schedule screens: the container around the list on a phone, or
 * around the split of list and details on a tablet, as the only screen of its navigation stack. It
 * holds no schedule data; its screens and the module front keep it alive, and it holds the split
 * strongly and every stack weakly. The idiom is the one the app runs with.
 */
class MyScheduleCoordinator final : public QObject,
                                    public BaseNavigationCoordinator,
                                    public MyScheduleCoordinatorProtocol,
                                    public std::enable_shared_from_this<MyScheduleCoordinator> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the coordinator factory makes the schedule's coordinator")

    /** A screen presented over the whole module, or none. */
    Q_PROPERTY(QUrl presentedPage READ presentedPage NOTIFY presentedChanged)
    Q_PROPERTY(QVariantMap presentedProperties READ presentedProperties NOTIFY presentedChanged)

public:
    struct Dependencies {
        /** Resolves the module's collaborators when each screen is built; not owned. */
        Registry *registry = nullptr;
        /** The default notification centre; not owned. */
        NotificationCenter *notificationCenter = nullptr;
        UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
        /** Makes the navigation stacks; none makes the kit's. */
        NavigationControllerFactory makeNavigationController;
    };

    /** Modules 11 (classic design) and 42 (new design). */
    [[nodiscard]] static std::shared_ptr<MyScheduleCoordinator> create(bool isNewDesignEnabled, Dependencies deps);
    ~MyScheduleCoordinator() override;

    /** The only screen of the stack: the container around the list, or around the tablet's split. */
    [[nodiscard]] std::shared_ptr<ScreenContainer> startFlow() override;
    /**
     * startFlow() as the module front loads it: the module's screen over the stack, with the coordinator
     * and the stack kept alive by the front.
     */
    [[nodiscard]] ModuleRootScreen moduleRootScreen();

    [[nodiscard]] bool isNewDesignEnabled() const override { return m_isNewDesignEnabled; }
    void showBroadcastMessagesView(std::vector<BroadcastMessageDTO> messages) override;
    void showSelectStoreView(bool isPad) override;
    void dismissModal() override;
    void dismissView(bool isPad) override;
    /** The week details' Back on a phone. */
    Q_INVOKABLE void closeWeekDetails();
    void showDayDetails(
        std::shared_ptr<const MyScheduleDayRow> dayRow, std::optional<MyScheduleShiftsViewModel> shiftRow) override;
    void showEveryoneElseView(std::shared_ptr<const MyScheduleDayRow> day, bool isAvailable, bool scheduled) override;
    void showReleaseFlow(std::shared_ptr<ShiftDTO> shift, QString dayPartName, QString scheduleName,
        QString timeInterval, std::shared_ptr<const JobDTO> job) override;
    void showPickupFlow(std::shared_ptr<ShiftDTO> shift, QString title) override;
    void showSwapFlow(std::shared_ptr<ShiftDTO> shift, std::map<std::int64_t, QString> employeeNames,
        std::vector<std::shared_ptr<const JobDTO>> jobs, std::map<std::int64_t, QString> dayPartNames,
        QString scheduleName) override;
    /** Presents the estimated pay of the store work week holding `date`. */
    void showMyPayView(Instant date);
    /** Presents the pay-card banner's "Learn More" sheet. */
    void showZantoBannerDetail(ZantoOrganizationConfigDTO config);
    /**
     * Closes the presented flow after its request; on a phone the day's details under it close too. Nothing
     * happens when no flow is presented any more.
     */
    void dismissFlowAfterSuccess();

    /** The schedule event bus the module's screens share. */
    [[nodiscard]] const std::shared_ptr<MyScheduleStoreProtocol> &store() const { return m_store; }
    /** The tablet's details column; none on a phone or before startFlow(). */
    [[nodiscard]] MyScheduleDetailsNewDesignViewModel *detailsViewModel() const;
    /** The tablet's details column of the classic design; none on a phone or before startFlow(). */
    [[nodiscard]] MyScheduleDetailsViewModel *classicDetailsViewModel() const;

    /** The classic list's model of the current root screen (classic design); none before startFlow(). */
    [[nodiscard]] MyScheduleViewModel *classicListModel() const { return m_classic.get(); }
    /** Opens a week's posting details: pushed on a phone, in the details column on a tablet. */
    void showWeekDetailsView(QString intervalTitle, std::optional<SchedulesInfoModel> schedulesInfo);
    /** Tablet, classic design: puts the day details back into the details column. */
    void loadDayDetailsViewPad();

    /** The week list's model of the current root screen (new design); none before startFlow(). */
    [[nodiscard]] MyScheduleWeeksModel *weeksModel() const { return m_weeks.get(); }

    /** The container's model of the current root screen; none before startFlow(). */
    [[nodiscard]] MyScheduleContainerViewModel *containerViewModel() const;
    [[nodiscard]] std::shared_ptr<SplitController> splitContainer() const { return m_splitContainer; }
    [[nodiscard]] QUrl presentedPage() const;
    [[nodiscard]] QVariantMap presentedProperties() const;

    /** The module's pages. */
    [[nodiscard]] static QUrl moduleScreenPage();
    [[nodiscard]] static QUrl containerPage();
    [[nodiscard]] static QUrl listPage();
    [[nodiscard]] static QUrl weekListPage();
    [[nodiscard]] static QUrl detailsPage();
    [[nodiscard]] static QUrl splitPage();
    [[nodiscard]] static QUrl broadcastMessagesPage();
    [[nodiscard]] static QUrl dayDetailsPage();
    [[nodiscard]] static QUrl everyoneElsePage();
    [[nodiscard]] static QUrl classicListPage();
    [[nodiscard]] static QUrl classicWeekDetailsPage();
    [[nodiscard]] static QUrl classicDetailsPage();

Q_SIGNALS:
    void presentedChanged();

private:
    /** What the coordinator does when a presented trade flow asks. */
    class FlowHooks;

    MyScheduleCoordinator(bool isNewDesignEnabled, Dependencies deps);
    void showDayDetailsFromDeepLink(const MyScheduleAction &action);
    void clearDetailsPane();
    [[nodiscard]] bool isPad() const { return m_deps.idiom == UserInterfaceIdiom::pad; }
    [[nodiscard]] HostedView listView() const;
    void makeWeeksModel();
    void makeClassicModel();
    void present(std::shared_ptr<ScreenContainer> screen, std::unique_ptr<QObject> model);
    [[nodiscard]] std::unique_ptr<MyScheduleDetailsNewDesignViewModel> makeDetailsModel();
    [[nodiscard]] std::unique_ptr<MyScheduleDetailsViewModel> makeClassicDetailsModel(
        std::shared_ptr<const MyScheduleDayRow> dayRow, std::optional<MyScheduleShiftsViewModel> shiftRow);
    /** Presents a step of `flows`; its later steps are presented through the same, which they keep. */
    void presentTradeFlow(std::shared_ptr<MyScheduleTradeFlowsProtocol> flows, MyScheduleTradeFlowsProtocol::Flow flow);
    /** Presents a later step of a flow over the one shown, which comes back when the step is closed. */
    void pushTradeFlow(std::shared_ptr<MyScheduleTradeFlowsProtocol> flows, MyScheduleTradeFlowsProtocol::Flow flow);
    /** Closes the presented step `depth` steps above the flow's first: the step below comes back, or the flow goes. */
    void closeTradeFlowStep(std::size_t depth);

    const bool m_isNewDesignEnabled;
    Dependencies m_deps;
    std::shared_ptr<MyScheduleStoreProtocol> m_store;
    std::shared_ptr<SplitController> m_splitContainer;
    QPointer<MyScheduleContainerViewModel> m_container;
    std::unique_ptr<MyScheduleContainerViewModel> m_containerOwner;
    std::unique_ptr<MyScheduleWeeksModel> m_weeks;
    std::unique_ptr<MyScheduleViewModel> m_classic;
    /** Tablet, classic design: the details column's model. */
    std::unique_ptr<MyScheduleDetailsViewModel> m_classicDetailsOwner;
    /** Tablet: the details column's day details, shown again when a day is opened after a week's details. */
    std::shared_ptr<ScreenContainer> m_detailsPaneScreen;
    bool m_detailsPaneShown = false;
    QPointer<MyScheduleDetailsNewDesignViewModel> m_details;
    std::unique_ptr<MyScheduleDetailsNewDesignViewModel> m_detailsOwner;
    std::shared_ptr<ScreenContainer> m_presented;
    std::unique_ptr<QObject> m_presentedModel;
    /** The earlier steps of the presented flow under the one shown, the first step first. */
    std::vector<std::pair<std::shared_ptr<ScreenContainer>, std::unique_ptr<QObject>>> m_presentedBeneath;
};

} // namespace kv
