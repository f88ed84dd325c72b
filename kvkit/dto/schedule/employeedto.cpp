#include "dto/schedule/employeedto.h"

#include "dto/coding/fieldrules.h"
#include "dto/schedule/localizedtext.h"
#include "dto/schedule/schedulestatusdto.h"

#include <algorithm>

namespace kv {

QString EmployeeDTO::itemDisplayName() const
{
    return firstname + QLatin1Char(' ') + lastname;
}

bool EmployeeDTO::isBorrowed(std::int64_t storeId) const
{
    return homeClientID != 0 && homeClientID != storeId;
}

EmployeeDTOPtr EmployeeDTO::houseEmployee()
{
    return std::make_shared<const EmployeeDTO>(EmployeeDTO{
        .id = 0,
        .name = localizedText("House Shift"),
        .type = 0,
        .visible = true,
        .homeClientID = 0,
        .international = false,
        .refID = 0,
        .firstname = localizedText("House"),
        .lastname = localizedText("Shift"),
        .nickname = QStringLiteral("houseShift"),
        .displayFullName = localizedText("House Shift"),
        .displayName = localizedText("House"),
        .birthDate = 0,
        .email = QString(),
        .emailConfirmed = false,
        .primaryJobID = 0,
        .sendSMS = false,
        .hireDate = 0,
        .salaried = false,
    });
}

EmployeeDTOPtr EmployeeDTO::asHouse(const std::optional<std::vector<JobDTOPtr>> &jobs,
    const std::optional<std::vector<ScheduleDTOPtr>> &roles,
    const std::optional<std::vector<ScheduleStatusDTO>> &statuses, bool isJobScheduleMappingAllowed) const
{
    auto house = std::make_shared<EmployeeDTO>(EmployeeDTO{
        .id = 0,
        .name = QStringLiteral("House Shift"),
        .type = type,
        .visible = visible,
        .homeClientID = homeClientID,
        .international = international,
        .refID = refID,
        .firstname = QStringLiteral("House"),
        .lastname = QStringLiteral("Shift"),
        .nickname = QStringLiteral("House Shift"),
        .displayFullName = QStringLiteral("House Shift"),
        .displayName = QStringLiteral("House"),
        .birthDate = birthDate,
        .schedules = schedules,
        .email = QString(),
        .emailConfirmed = false,
        .primaryJobID = primaryJobID,
        .sendSMS = false,
        .hireDate = hireDate,
        .salaried = false,
    });

    if (roles) {
        std::vector<ScheduleDTOPtr> posted;
        for (const auto &role : *roles) {
            if (!role || role->disabled || !statuses)
                continue;
            const bool isPosted = std::ranges::any_of(*statuses, [&](const ScheduleStatusDTO &s) {
                return s.status == ScheduleStatus::posted && !s.pendingRepostSince && s.roleId == role->scheduleID;
            });
            if (isPosted)
                posted.push_back(role);
        }
        house->assignedSchedules = std::move(posted);
    }

    if (jobs) {
        std::vector<JobDTOPtr> enabled;
        for (const auto &job : *jobs) {
            if (!job || job->disabled)
                continue;
            if (isJobScheduleMappingAllowed) {
                const auto &assigned = house->assignedSchedules;
                const bool mapped = assigned && std::ranges::any_of(*assigned, [&](const ScheduleDTOPtr &s) {
                    return s->scheduleID == job->defaultScheduleID;
                });
                if (!mapped)
                    continue;
            }
            enabled.push_back(job);
        }
        house->assignedJobs = std::move(enabled);
    }
    return house;
}

bool EmployeeDTO::isEqual(const EmployeeDTO *o) const
{
    if (!o)
        return false;
    // Field order follows the screens' change detection; the first difference decides.
    return id == o->id && refID == o->refID && birthDate == o->birthDate && homeClientID == o->homeClientID
        && firstname == o->firstname && lastname == o->lastname && nickname == o->nickname && address == o->address
        && displayFullName == o->displayFullName && imagePath == o->imagePath && contactNumber == o->contactNumber
        && schedules == o->schedules && emailConfirmed == o->emailConfirmed && primaryJobID == o->primaryJobID
        && sendSMS == o->sendSMS && salaried == o->salaried && visible == o->visible && type == o->type
        && international == o->international && isMinor == o->isMinor && isVSLOptIn == o->isVSLOptIn
        && assignedWellnessStatus == o->assignedWellnessStatus;
}

const json::Fields<EmployeeDTO> &EmployeeDTO::jsonFields()
{
    static const json::Fields<EmployeeDTO> fields("EmployeeDTO",
        {
            json::local("isScheduleInactiveCertificate", &EmployeeDTO::isScheduleInactiveCertificate),
            json::local("isMinor", &EmployeeDTO::isMinor),
            json::local("isVSLOptIn", &EmployeeDTO::isVSLOptIn),
            json::local("assignedSchedules", &EmployeeDTO::assignedSchedules),
            json::local("assignedJobs", &EmployeeDTO::assignedJobs),
            json::local("assignedJobsEffectiveDates", &EmployeeDTO::assignedJobsEffectiveDates),
            json::local("assignedWellnessStatus", &EmployeeDTO::assignedWellnessStatus),
            json::local("defaultMbpRuleId", &EmployeeDTO::defaultMbpRuleId),
            json::required("id", &EmployeeDTO::id),
            json::required("name", &EmployeeDTO::name),
            json::required("type", &EmployeeDTO::type),
            json::required("visible", &EmployeeDTO::visible),
            json::required("homeClientId", &EmployeeDTO::homeClientID).named("homeClientID"),
            json::required("international", &EmployeeDTO::international),
            json::required("refId", &EmployeeDTO::refID).named("refID"),
            json::required("firstname", &EmployeeDTO::firstname),
            json::required("lastname", &EmployeeDTO::lastname),
            json::required("nickname", &EmployeeDTO::nickname),
            json::required("displayFullName", &EmployeeDTO::displayFullName),
            json::required("displayName", &EmployeeDTO::displayName),
            json::optional("imagePath", &EmployeeDTO::imagePath),
            json::required("birthDate", &EmployeeDTO::birthDate),
            json::optionalShared("contactNumber", &EmployeeDTO::contactNumber),
            json::optionalShared("address", &EmployeeDTO::address),
            json::required("schedules", &EmployeeDTO::schedules),
            json::required("email", &EmployeeDTO::email),
            json::required("emailConfirmed", &EmployeeDTO::emailConfirmed),
            json::required("primaryJobId", &EmployeeDTO::primaryJobID).named("primaryJobID"),
            json::required("sendSms", &EmployeeDTO::sendSMS).named("sendSMS"),
            json::required("hireDate", &EmployeeDTO::hireDate),
            json::required("salaried", &EmployeeDTO::salaried),
        });
    return fields;
}

} // namespace kv
