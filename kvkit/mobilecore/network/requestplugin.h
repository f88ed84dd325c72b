#pragma once

#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/network/response.h"
#include "mobilecore/network/urlrequest.h"

#include <QCoro/QCoroFwd>
#include <QString>
#include <QUrl>

#include <variant>

namespace kv {

/** What plugins learn about the target case behind a request. */
struct TargetInfo {
    QString typeName; ///< the target enumeration, e.g. "ShiftsTarget"
    QString path; ///< the case's path as the target gives it
    QUrl baseURL;
    bool isAuthentication = false; ///< a case of the authentication target
    bool pathCarriesSecret = false; ///< the path holds credentials and is never printed
};

/** The outcome of one request: a response of any status, or the request layer's error. */
using RequestResult = std::variant<Response, RequestLayerError>;

/**
 * A plugin of the request layer: it may rewrite a request before it leaves and is
 * told of every result. prepare() is asynchronous so that a plugin can wait for
 * work (such as a token refresh) without blocking the thread that delivers it.
 */
class RequestPlugin {
public:
    virtual ~RequestPlugin();

    /** Returns the request to send; the default returns it unchanged. */
    [[nodiscard]] virtual QCoro::Task<UrlRequest> prepare(UrlRequest request, TargetInfo target);
    /** The request as it leaves, after every plugin prepared it. */
    virtual void willSend(const UrlRequest &request, const TargetInfo &target);
    /**
     * The result the caller is to get, on the manager's thread: the default hands it on. Asynchronous, so
     * that a plugin can wait for what the result sets going (such as a token refresh) before it is told.
     */
    [[nodiscard]] virtual QCoro::Task<RequestResult> process(RequestResult result, TargetInfo target);
    /** Every result, before the caller gets it. */
    virtual void didReceive(const RequestResult &result, const TargetInfo &target);
};

} // namespace kv
