/*
 * Describes the requests that read and change a user's preferences. The show/hide pair puts its
 * ids in the path, while push and e-mail changes post a map of ids to switches that valuesObject()
 * writes as JSON. The factories only store arguments; the JSON is produced when request() runs.
 */
#include "mobilecore/network/targets/preferencestarget.h"

#include "dto/coding/json.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

namespace {
// {"<id>": true, ...}: the ids written in decimal as member names.
QByteArray valuesObject(const PreferencesTarget::Values &values)
{
    json::Writer w;
    w.beginObject();
    // The map holds each id once and iterates in ascending order, so no member name repeats and
    // equal maps give equal bytes. For example {12: false, 7: true} becomes {"7":true,"12":false},
    // and an empty map gives an empty object.
    for (const auto &[id, on] : values) {
        w.key(std::to_string(id));
        w.boolean(on);
    }
    w.endObject();
    return w.take();
}
} // namespace

PreferencesTarget PreferencesTarget::showHidePreferences(std::int64_t id)
{
    PreferencesTarget t(Case::showHidePreferences);
    t.m_id = id;
    return t;
}

PreferencesTarget PreferencesTarget::setShowHidePreferences(std::int64_t id, std::int64_t prefId, bool value)
{
    PreferencesTarget t(Case::setShowHidePreferences);
    t.m_id = id;
    t.m_prefId = prefId;
    t.m_value = value;
    return t;
}

PreferencesTarget PreferencesTarget::pushPreferences(Values values)
{
    PreferencesTarget t(Case::pushPreferences);
    t.m_values = std::move(values);
    return t;
}

PreferencesTarget PreferencesTarget::emailPreferences(Values values)
{
    PreferencesTarget t(Case::emailPreferences);
    t.m_values = std::move(values);
    return t;
}

PreferencesTarget PreferencesTarget::preferences()
{
    return PreferencesTarget(Case::preferences);
}

RequestDescription PreferencesTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    switch (m_case) {
    case Case::showHidePreferences:
        r.path = QStringLiteral("kv/rest/new/userprofile/getProfileShowHidePreferences/") + decimal(m_id);
        break;
    // The order of the segments matters: user id, preference id, then the value. Ids 5 and 12 end
    // the path in "/5/12/" followed by the text of the value.
    case Case::setShowHidePreferences:
        r.path = QStringLiteral("kv/rest/new/userprofile/setProfileShowHidePreference/") + decimal(m_id) + u'/'
            + decimal(m_prefId) + u'/' + boolText(m_value);
        break;
    // Push and e-mail share the body format and differ only in the path.
    case Case::pushPreferences:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("kv/rest/preferences/push");
        r.body = RequestBody::json(valuesObject(m_values));
        break;
    case Case::emailPreferences:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("kv/rest/preferences/email");
        r.body = RequestBody::json(valuesObject(m_values));
        break;
    case Case::preferences:
        r.path = QStringLiteral("kv/rest/preferences");
        break;
    }
    return r;
}

} // namespace kv
