#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QStringList>
#include <qqmlregistration.h>

#include <memory>

namespace kv {

class ChangeHostEnvironment;
class DefaultsStore;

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
    struct Options {
        /** The server address in use, shown on open. */
        QString currentKelvaroUrl;
        DefaultsStore *standardDefaults = nullptr;
        QStringList presets;
    };

    /** The longest address accepted, as absolute text. */
    static constexpr int maximumUrlLength = 59;

    ChangeHostViewController(
        std::shared_ptr<ChangeHostEnvironment> environment, Options options, QObject *parent = nullptr);
    ~ChangeHostViewController() override;

    [[nodiscard]] const QString &kelvaroUrl() const { return m_kelvaroUrl; }
    void setKelvaroUrl(const QString &text);
    [[nodiscard]] bool fastExpire() const { return m_fastExpire; }
    /** The switch: written to "FastExpire" at once. */
    void setFastExpire(bool on);
    [[nodiscard]] const QStringList &presets() const { return m_options.presets; }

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
    std::shared_ptr<ChangeHostEnvironment> m_environment;
    Options m_options;
    QString m_kelvaroUrl;
    bool m_fastExpire = false;
};

} // namespace kv
