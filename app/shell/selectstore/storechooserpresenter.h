#pragma once

#include "dto/util/storeid.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>
#include <optional>

namespace kv {

class RevealFrontViewController;

/**
 * The store chooser over the signed-in shell. The title's store arrow asks for it through the front; the
 * graph makes the chooser's screen, the view shows `page` with `controller` while one is set (a popover
 * under the title on tablets, a full sheet on phones), and once the chooser has closed the choice goes
 * to the front that asked, which switches the store.
 */
class StoreChooserPresenter final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("uicore/reveal/revealfrontviewcontroller.h")
    QML_ELEMENT
    QML_UNCREATABLE("the app's graph makes the store chooser's presenter")

    Q_PROPERTY(QObject *controller READ controller NOTIFY presentationChanged)
    Q_PROPERTY(QUrl page READ page CONSTANT)
    Q_PROPERTY(bool asPopover READ asPopover NOTIFY presentationChanged)
    Q_PROPERTY(double popoverWidth READ popoverWidth NOTIFY presentationChanged)
    Q_PROPERTY(double popoverHeight READ popoverHeight NOTIFY presentationChanged)

public:
    /** The chooser's answer: a client id, or none for Cancel. */
    using Completion = std::function<void(std::optional<StoreId> clientId)>;
    /** Makes the chooser's controller, which calls `completion` once; the presenter owns it. */
    using ChooserFactory = std::function<QObject *(Completion completion)>;

    StoreChooserPresenter(QUrl page, ChooserFactory makeChooser, QObject *parent = nullptr);
    ~StoreChooserPresenter() override;

    [[nodiscard]] QObject *controller() const { return m_controller.data(); }
    [[nodiscard]] const QUrl &page() const { return m_page; }
    [[nodiscard]] bool asPopover() const { return m_asPopover; }
    [[nodiscard]] double popoverWidth() const { return m_popoverWidth; }
    [[nodiscard]] double popoverHeight() const { return m_popoverHeight; }

    /** Shows the chooser for `front`; ignored while one is shown. */
    Q_INVOKABLE void present(
        kv::RevealFrontViewController *front, bool asPopover, double popoverWidth, double popoverHeight);
    /** The popover was closed from outside (a tap beside it): as Cancel. */
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void presentationChanged();

private:
    void finish(std::optional<StoreId> clientId);

    QUrl m_page;
    ChooserFactory m_makeChooser;
    QPointer<QObject> m_controller;
    QPointer<RevealFrontViewController> m_front;
    bool m_asPopover = false;
    double m_popoverWidth = 0;
    double m_popoverHeight = 0;
};

} // namespace kv
