#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

namespace kv {

/** The wellness survey results. */
class WellnessSurveyTarget {
public:
    static constexpr const char *typeName = "WellnessSurveyTarget";

    enum class Case { assessmentResult, noConsentGiven };

    [[nodiscard]] static WellnessSurveyTarget assessmentResult(QString start, QString end);
    [[nodiscard]] static WellnessSurveyTarget noConsentGiven();

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit WellnessSurveyTarget(Case c) : m_case(c) {}

    Case m_case;
    QString m_start;
    QString m_end;
};

} // namespace kv
