/*
 * Lets the user pick or type a server address and hands it to the environment once it passes the
 * checks. The presets and the text field both go through setKelvaroUrl, and donePressed is the one
 * place where the text is judged. The fast-expire switch takes another path: it is stored at once
 * and does not wait for donePressed.
 */
#include "login/changehost/changehostviewcontroller.h"
#include "login/changehost/changehostenvironment.h"

#include "mobilecore/session/serveraddress.h"
#include "mobilecore/util/defaultsstore.h"
#include "uicomponents/alerts/alert.h"

#include <QCoreApplication>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kv {

namespace {
const QString fastExpireKey = u"FastExpire"_s;
} // namespace

ChangeHostViewController::ChangeHostViewController(
    std::shared_ptr<ChangeHostEnvironment> environment, Options options, QObject *parent)
    : ViewController(parent), m_environment(std::move(environment)), m_options(std::move(options))
{
    Q_ASSERT(m_environment && m_options.standardDefaults);
}

ChangeHostViewController::~ChangeHostViewController() = default;

void ChangeHostViewController::viewDidLoad()
{
    setKelvaroUrl(m_options.currentKelvaroUrl);
    const QVariant stored = m_options.standardDefaults->value(fastExpireKey);
    // A store may give the flag back as text, so "true" counts as on; a missing value, "1" or
    // "TRUE" counts as off.
    const bool on = stored.typeId() == QMetaType::Bool ? stored.toBool() : stored.toString() == u"true";
    if (on != m_fastExpire) {
        m_fastExpire = on;
        Q_EMIT fastExpireChanged();
    }
}

void ChangeHostViewController::setKelvaroUrl(const QString &text)
{
    if (m_kelvaroUrl == text)
        return;
    m_kelvaroUrl = text;
    Q_EMIT kelvaroUrlChanged();
}

void ChangeHostViewController::setFastExpire(bool on)
{
    // Written before the equality check, so switching to off also stores false when nothing was
    // stored yet.
    m_options.standardDefaults->setValue(fastExpireKey, on);
    if (m_fastExpire == on)
        return;
    m_fastExpire = on;
    Q_EMIT fastExpireChanged();
}

bool ChangeHostViewController::isAcceptedAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return false;
    // Measured in percent-encoded form: an "é" in the path counts as six characters, %C3%A9.
    if (url.toString(QUrl::FullyEncoded).size() > maximumUrlLength)
        return false;
    // Tokens and passwords go to this address: https, or plain http only to this machine.
    return ServerAddress::isAcceptableOverride(text);
}

void ChangeHostViewController::kelvaroUrlButtonPressed(int presetIndex)
{
    if (presetIndex >= 0 && presetIndex < m_options.presets.size())
        setKelvaroUrl(m_options.presets.at(presetIndex));
}

void ChangeHostViewController::donePressed()
{
    if (!isAcceptedAddress(m_kelvaroUrl)) {
        m_environment->showAlert(Alert{QCoreApplication::translate("Localizable", "Invalid URL"),
            QCoreApplication::translate("Localizable", "Please double-check host URL"),
            {AlertButton{QCoreApplication::translate("Localizable", "OK"), AlertButton::Style::defaultStyle, {}}}, {}});
        // The screen stays open with the text unchanged, ready for correction.
        return;
    }
    m_environment->didChangeKelvaroURLto(m_kelvaroUrl);
    m_environment->close();
}

void ChangeHostViewController::cancelPressed()
{
    // Drops the typed address only; a changed fast-expire switch stays stored.
    m_environment->close();
}

} // namespace kv
