#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

class WebPageController;

/**
 * The Support and Terms of Service screens: a server page in the app's page container, the support page
 * under a bar with the app's version. A page the server refuses (status 400 and above) says so in an alert.
 */
class SupportViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the settings coordinator makes the support and terms screens")
    Q_MOC_INCLUDE("webpage/webpagecontroller.h")

    Q_PROPERTY(QString title READ title CONSTANT)
    /** The version line; empty on the terms screen. */
    Q_PROPERTY(QString versionTitle READ versionTitle CONSTANT)
    /** The page; none when the server's address makes none, or where pages are not shown. */
    Q_PROPERTY(kv::WebPageController *page READ page CONSTANT)

public:
    SupportViewModel(QString title, QString versionTitle, WebPageController *page, QObject *parent = nullptr);
    ~SupportViewModel() override;

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString versionTitle() const { return m_versionTitle; }
    [[nodiscard]] WebPageController *page() const { return m_page; }

    /** "Version 1.2 (345)": the string table's "Version", the short version and the build in parentheses. */
    [[nodiscard]] static QString versionText(
        const std::optional<QString> &shortVersion, const std::optional<QString> &build);
    /** The support page under the older road's page base ("…/kv/jsp/preload/iPlanex/"); none when no URL forms. */
    [[nodiscard]] static std::optional<QUrl> supportUrl(const QString &baseWebViewURL);
    /** The user agreement of the configured server. */
    [[nodiscard]] static QUrl termsUrl(const QString &kelvaroServiceURL);

private:
    QString m_title;
    QString m_versionTitle;
    WebPageController *m_page;
};

} // namespace kv
