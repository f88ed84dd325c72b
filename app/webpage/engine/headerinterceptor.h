#pragma once

#include "webpage/browserpart.h"

#include <QWebEngineUrlRequestInterceptor>

namespace kv {

/** Puts one header on the requests of a profile's pages, with the value the app gives for each request. */
class HeaderInterceptor final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    HeaderInterceptor(QByteArray name, BrowserPart::HeaderValue value, QObject *parent = nullptr);
    ~HeaderInterceptor() override;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    QByteArray m_name;
    BrowserPart::HeaderValue m_value;
};

} // namespace kv
