#include "mobilecore/network/targets/wellnesssurveytarget.h"

namespace kv {

WellnessSurveyTarget WellnessSurveyTarget::assessmentResult(QString start, QString end)
{
    WellnessSurveyTarget t(Case::assessmentResult);
    t.m_start = std::move(start);
    t.m_end = std::move(end);
    return t;
}

WellnessSurveyTarget WellnessSurveyTarget::noConsentGiven()
{
    return WellnessSurveyTarget(Case::noConsentGiven);
}

RequestDescription WellnessSurveyTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    switch (m_case) {
    case Case::assessmentResult:
        r.path = QStringLiteral("/kv/rest/wellness-survey/assessment-result");
        r.query = {{QStringLiteral("start"), m_start}, {QStringLiteral("end"), m_end}};
        break;
    case Case::noConsentGiven:
        r.path = QStringLiteral("/kv/rest/wellness-survey/no-consent-given");
        break;
    }
    return r;
}

} // namespace kv
