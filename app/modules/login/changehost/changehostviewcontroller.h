#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QStringList>
#include <qqmlregistration.h>

#include <functional>

namespace kv {

class DefaultsStore;
struct Alert;

/**
 * The hidden change-host screen: the server address to use from the next login on, with presets, and the
 * switch that makes each following login's token expire after 300 seconds. Only an https address, or
 * plain http to a loopback host, of at most 59 characters is accepted.
 */
class ChangeHostViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the login screen makes the change-host screen")

    Q_PROPERTY(QString kelvaroUrl READ kelvaroUrl WRITE setKelvaroUrl NOTIFY kelvaroUrlChanged)
    Q_PROPERTY(bool fastExpire READ fastExpire WRITE setFastExpire NOTIFY fastExpireChanged)
    Q_PROPERTY(QStringList presets READ presets CONSTANT)

public:
    struct Dependencies {
        /** The server address in use, shown on open. */
        QString currentKelvaroUrl;
        DefaultsStore *standardDefaults = nullptr;
        QStringList presets;
        /** Receives an accepted address (the login screen's report). */
        std::function<void(QString)> didChangeKelvaroURLto;
        /** Closes the screen. */
        std::function<void()> close;
        std::function<void(Alert)> showAlert;
    };

    /** The longest address accepted, as absolute text. */
    static constexpr int maximumUrlLength = 59;

    explicit ChangeHostViewController(Dependencies dependencies, QObject *parent = nullptr);
    ~ChangeHostViewController() override;

    [[nodiscard]] const QString &kelvaroUrl() const { return m_kelvaroUrl; }
    void setKelvaroUrl(const QString &text);
    [[nodiscard]] bool fastExpire() const { return m_fastExpire; }
    /** The switch: written to "FastExpire" at once. */
    void setFastExpire(bool on);
    [[nodiscard]] const QStringList &presets() const { return m_deps.presets; }

    /** Whether the text may become the server address. */
    [[nodiscard]] static bool isAcceptedAddress(const QString &text);

    Q_INVOKABLE void kelvaroUrlButtonPressed(int presetIndex);
    Q_INVOKABLE void donePressed();
    Q_INVOKABLE void cancelPressed();

Q_SIGNALS:
    void kelvaroUrlChanged();
    void fastExpireChanged();

protected:
    void viewDidLoad() override;

private:
    Dependencies m_deps;
    QString m_kelvaroUrl;
    bool m_fastExpire = false;
};

} // namespace kv
