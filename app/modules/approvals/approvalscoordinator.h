/*
 * Declares the coordinator that QML reads through two pairs of properties, a page and its
 * properties for the detail slot and the same for the presented one, each pair with one change
 * signal. The show and dismiss methods write these slots, and each slot keeps the model its page
 * binds to. Instances come from create, and startFlow then supplies the builder and the inbox.
 */
#pragma once

#include "approvaldetailsopener.h"
#include "approvalsbuilder.h"

#include "shell/registry/modulecoordinator.h"
#include "uicomponents/scene/screenrequest.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <memory>

namespace kv {

class ApprovalsMasterViewModel;
class ApprovalsStoreProtocol;
class Registry;

/**
 * The approvals module's navigation: the inbox, a details screen beside it on a tablet or over it on a
 * phone, and a screen presented over the module (the paid editor, a deny reason). It builds every screen's
 * model from the Registry when the screen opens; the module front keeps it alive while it shows.
 */
class ApprovalsCoordinator final : public QObject,
                                   public ModuleCoordinator,
                                   public ApprovalDetailsHost,
                                   public std::enable_shared_from_this<ApprovalsCoordinator> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the coordinator factory makes the approvals coordinator")

    Q_PROPERTY(QUrl detailPage READ detailPage NOTIFY detailChanged)
    Q_PROPERTY(QVariantMap detailProperties READ detailProperties NOTIFY detailChanged)
    Q_PROPERTY(QUrl presentedPage READ presentedPage NOTIFY presentedChanged)
    Q_PROPERTY(QVariantMap presentedProperties READ presentedProperties NOTIFY presentedChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)

public:
    [[nodiscard]] static std::shared_ptr<ApprovalsCoordinator> create(Registry &registry, bool isPad);
    // Defined in the .cpp because deleting through a unique_ptr of the forward-declared inbox
    // model needs the complete type.
    ~ApprovalsCoordinator() override;

    [[nodiscard]] ModuleRootScreen startFlow() override;

    [[nodiscard]] bool isPad() const override { return m_isPad; }
    void showDetail(HostedView view, std::unique_ptr<QObject> model) override;
    void showModal(HostedView view, std::unique_ptr<QObject> model) override;
    void dismissModal() override;
    void dismissCurrentDetailsView(bool isPad) override;
    void reloadInbox() override;

    void showApprovalImageDetailsView(QString fullName, QUrl imageUrl, std::int64_t imagePrefId);
    void showTimeOffDetailsView(TimeOffApprovalsRequestSetDTO timeOff, std::shared_ptr<const ApprovalsData> data);
    void showPaidTimeOffEditView(TimeOffApprovalsRequestSetDTO timeOff, std::shared_ptr<const ApprovalsData> data);
    void showDenyApprovalReasonView(std::int64_t timeOffId);

    [[nodiscard]] QUrl detailPage() const { return m_detail.page; }
    [[nodiscard]] QVariantMap detailProperties() const { return m_detail.properties; }
    [[nodiscard]] QUrl presentedPage() const { return m_presented.page; }
    [[nodiscard]] QVariantMap presentedProperties() const { return m_presented.properties; }
    [[nodiscard]] ApprovalsMasterViewModel *inbox() const { return m_inbox.data(); }

Q_SIGNALS:
    void detailChanged();
    void presentedChanged();

private:
    ApprovalsCoordinator(Registry &registry, bool isPad);
    void openRow(const ApprovalItemType &item, std::shared_ptr<const ApprovalsData> data);
    // A declaration may return an incomplete type; the .cpp includes the full one.
    [[nodiscard]] struct ApprovalDecisionContext context();
    [[nodiscard]] ScreenRequest::ShowFailure showFailure() const;

    // Held by reference and read whenever a screen opens, so the registry must outlive the
    // coordinator.
    Registry &m_registry;
    const bool m_isPad;
    const std::shared_ptr<ApprovalsStoreProtocol> m_store;
    // Null until startFlow runs; shared with the models that write texts.
    std::shared_ptr<const ApprovalsBuilder> m_builder;
    // Follows m_inboxOwner and turns null by itself when that object is destroyed.
    QPointer<ApprovalsMasterViewModel> m_inbox;
    std::unique_ptr<ApprovalsMasterViewModel> m_inboxOwner;
    HostedView m_detail;
    // The properties in m_detail hold a plain pointer to this object, so the two must change
    // together, as showDetail does. The presented pair below follows the same rule.
    std::unique_ptr<QObject> m_detailModel;
    HostedView m_presented;
    std::unique_ptr<QObject> m_presentedModel;
};

} // namespace kv
