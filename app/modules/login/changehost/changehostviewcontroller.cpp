#include "login/changehost/changehostviewcontroller.h"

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

ChangeHostViewController::ChangeHostViewController(Dependencies dependencies, QObject *parent)
    : ViewController(parent), m_deps(std::move(dependencies))
{
    Q_ASSERT(m_deps.standardDefaults);
}

ChangeHostViewController::~ChangeHostViewController() = default;

void ChangeHostViewController::viewDidLoad()
{
    setKelvaroUrl(m_deps.currentKelvaroUrl);
    const QVariant stored = m_deps.standardDefaults->value(fastExpireKey);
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
    m_deps.standardDefaults->setValue(fastExpireKey, on);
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
    if (url.toString(QUrl::FullyEncoded).size() > maximumUrlLength)
        return false;
    // Tokens and passwords go to this address: https, or plain http only to this machine.
    return ServerAddress::isAcceptableOverride(text);
}

void ChangeHostViewController::kelvaroUrlButtonPressed(int presetIndex)
{
    if (presetIndex >= 0 && presetIndex < m_deps.presets.size())
        setKelvaroUrl(m_deps.presets.at(presetIndex));
}

void ChangeHostViewController::donePressed()
{
    if (!isAcceptedAddress(m_kelvaroUrl)) {
        if (m_deps.showAlert)
            m_deps.showAlert(Alert{QCoreApplication::translate("Localizable", "Invalid URL"),
                QCoreApplication::translate("Localizable", "Please double-check host URL"),
                {AlertButton{QCoreApplication::translate("Localizable", "OK"), AlertButton::Style::defaultStyle, {}}},
                {}});
        return;
    }
    if (m_deps.didChangeKelvaroURLto)
        m_deps.didChangeKelvaroURLto(m_kelvaroUrl);
    if (m_deps.close)
        m_deps.close();
}

void ChangeHostViewController::cancelPressed()
{
    if (m_deps.close)
        m_deps.close();
}

} // namespace kv
