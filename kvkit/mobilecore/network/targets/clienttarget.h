#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

class BreakRuleEmployeeMapping;

/** The store's staff, jobs, settings, permissions, break rules, broadcast messages and pay templates. */
class ClientTarget {
public:
    static constexpr const char *typeName = "ClientTarget";

    enum class Case {
        employees,
        jobs,
        jobEffectiveDates,
        updateBreak,
        setBroadcastMessagesLastSeen,
        scheduleConfig,
        info,
        permissions,
        settings,
        broadcastMessages,
        breakRuleSet,
        breakRuleEmployeeMapping,
        specialPayTemplate,
        broadcastMessagesLastSeen,
    };

    [[nodiscard]] static ClientTarget employees(bool active);
    [[nodiscard]] static ClientTarget jobs(std::optional<std::int64_t> empId);
    [[nodiscard]] static ClientTarget jobEffectiveDates(QString start, QString end);
    [[nodiscard]] static ClientTarget updateBreak(std::shared_ptr<const BreakRuleEmployeeMapping> employeeMapping);
    /** The date text goes out as the plain body, without JSON quotes. */
    [[nodiscard]] static ClientTarget setBroadcastMessagesLastSeen(QString date);
    [[nodiscard]] static ClientTarget scheduleConfig() { return ClientTarget(Case::scheduleConfig); }
    [[nodiscard]] static ClientTarget info() { return ClientTarget(Case::info); }
    [[nodiscard]] static ClientTarget permissions() { return ClientTarget(Case::permissions); }
    [[nodiscard]] static ClientTarget settings() { return ClientTarget(Case::settings); }
    [[nodiscard]] static ClientTarget broadcastMessages() { return ClientTarget(Case::broadcastMessages); }
    [[nodiscard]] static ClientTarget breakRuleSet() { return ClientTarget(Case::breakRuleSet); }
    [[nodiscard]] static ClientTarget breakRuleEmployeeMapping()
    {
        return ClientTarget(Case::breakRuleEmployeeMapping);
    }
    [[nodiscard]] static ClientTarget specialPayTemplate() { return ClientTarget(Case::specialPayTemplate); }
    [[nodiscard]] static ClientTarget broadcastMessagesLastSeen()
    {
        return ClientTarget(Case::broadcastMessagesLastSeen);
    }

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit ClientTarget(Case c) : m_case(c) {}

    Case m_case;
    bool m_active = false;
    std::optional<std::int64_t> m_empId;
    QString m_start;
    QString m_end;
    std::shared_ptr<const BreakRuleEmployeeMapping> m_mapping;
};

} // namespace kv
