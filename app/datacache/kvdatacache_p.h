#pragma once

// What the module data cache's source files share: the stored results and the two answer checks of
// the older loads.

#include "datacache/datacachearea.h"
#include "datacache/kvdatacache.h"
#include "models/contactsparser.h"
#include "models/metricsparser.h"
#include "models/approvalslist.h"
#include "models/autopickupparser.h"
#include "models/availableshiftsparser.h"
#include "models/preloadparser.h"
#include "models/profilepreferencesparser.h"
#include "models/reportschartparser.h"
#include "models/schedule.h"
#include "models/requestslist.h"

#include <QJsonArray>
#include <QPointer>

#include <array>
#include <functional>
#include <vector>

namespace kv {

/** The employee's own to-dos and the ones made for others, loaded together; an empty answer is no list. */
struct ToDoLists {
    std::optional<std::vector<older::ToDoItemDTO>> mine;
    std::optional<std::vector<older::ToDoItemDTO>> others;
};

/** The time off of a range, and its sets grouped from it: always changed together. */
struct TimeOffHeld {
    std::shared_ptr<const older::RequestsParser> parser;
    std::vector<older::TimeOffSetRecord> sets;
};

extern const DataCacheAreaSource<older::AvailabilityDTO> weeklyAvailabilitySource;
extern const DataCacheAreaSource<std::shared_ptr<const older::ContactsParser>> contactsSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::PreloadParser>> preloadsSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::MetricsParser>> laborDetailSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::ReportsChartParser>> laborDetailByDaySource;
extern const DataCacheAreaSource<std::vector<older::AvailabilityApprovalManagerDTO>> approvalManagersSource;
extern const DataCacheAreaSource<older::ApprovalRequestsDTO> approvalRequestsSource;
extern const DataCacheAreaSource<std::vector<older::LoginPreference>> loginPreferencesSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::AutoPickupParser>> autoRequestsSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::RolesParser>> allRolesSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::Schedule>> employeeScheduleSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::AvailableShiftsParser>> rosterSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::AvailableShiftsParser>> workingNotWorkingSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::AvailableShiftsParser>> swappableShiftsSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::RequestsParser>> requestsSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::ProfilePreferencesParser>> profilePreferencesSource;
extern const DataCacheAreaSource<older::UserProfileDTO> userProfileSource;
extern const DataCacheAreaSource<QJsonArray> premadeAvatarsSource;
extern const DataCacheAreaSource<std::vector<older::TaskListEmployeeDTO>> toDosAssignableSource;
extern const DataCacheAreaSource<std::vector<older::UserPunchEditsDTO>> punchEditsSource;
extern const DataCacheAreaSource<std::size_t> punchEditsCountSource;
extern const DataCacheAreaSource<std::vector<older::SecurityQuestionDTO>> securityQuestionsSource;
extern const DataCacheAreaSource<std::vector<older::SecurityQuestionAnswerDTO>> securityQuestionAnswersSource;
extern const DataCacheAreaSource<ToDoLists> toDosSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::RequestsListDTO>> requestsListSource;
extern const DataCacheAreaSource<QJsonArray> rangedBlockedDaysSource;
extern const DataCacheAreaSource<TimeOffHeld> timeOffSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::ApprovalsDTO>> timeOffApprovalsSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::DailyLogsDTO>> dailyLogsSource;
extern const DataCacheAreaSource<std::shared_ptr<const older::StaffJournalDTO>> staffJournalSource;
extern const DataCacheAreaSource<older::DailyLogSetupDTO> dailyLogSetupSource;
extern const DataCacheAreaSource<older::StaffJournalSetupDTO> staffJournalSetupSource;
extern const DataCacheAreaSource<older::VXQAvailabilityDTO> vxqAvailabilitySource;
extern const DataCacheAreaSource<std::vector<older::VXQAvailabilityEntryDTO>> vxqApprovalsSource;
extern const DataCacheAreaSource<older::MessageList> messageFolderSource;

struct KVDataCache::Results {
    DataCacheArea<std::shared_ptr<const older::AutoPickupParser>> autoRequests{autoRequestsSource};
    DataCacheArea<std::shared_ptr<const older::ContactsParser>> contacts{contactsSource};
    DataCacheArea<std::shared_ptr<const older::PreloadParser>> preloads{preloadsSource};
    DataCacheArea<std::shared_ptr<const older::MetricsParser>> laborDetail{laborDetailSource};
    DataCacheArea<std::shared_ptr<const older::ReportsChartParser>> laborDetailByDay{laborDetailByDaySource};
    DataCacheArea<older::UserProfileDTO> userProfile{userProfileSource};
    DataCacheArea<std::shared_ptr<const older::ProfilePreferencesParser>> profilePreferences{profilePreferencesSource};
    DataCacheArea<QJsonArray> premadeAvatars{premadeAvatarsSource};
    DataCacheArea<older::AvailabilityDTO> availability{weeklyAvailabilitySource};
    DataCacheArea<std::vector<older::AvailabilityApprovalManagerDTO>> approvalManagers{approvalManagersSource};
    DataCacheArea<ToDoLists> toDos{toDosSource};
    DataCacheArea<std::vector<older::TaskListEmployeeDTO>> toDosAssignable{toDosAssignableSource};
    DataCacheArea<std::vector<older::SecurityQuestionDTO>> securityQuestions{securityQuestionsSource};
    /** The user's answers, read with the questions; a purge of the questions keeps them. */
    DataCacheArea<std::vector<older::SecurityQuestionAnswerDTO>> securityQuestionAnswers{securityQuestionAnswersSource};
    DataCacheArea<std::shared_ptr<const older::RequestsListDTO>> requestsList{requestsListSource};
    /** Read with the request sets when the store asks for ranges; a purge of the sets keeps them. */
    DataCacheArea<QJsonArray> rangedBlockedDays{rangedBlockedDaysSource};
    DataCacheArea<std::vector<older::UserPunchEditsDTO>> punchEdits{punchEditsSource};
    /** The size of the list held after the last load: it follows the loads, not the purges. */
    DataCacheArea<std::size_t> punchEditsCount{punchEditsCountSource};
    DataCacheArea<older::ApprovalRequestsDTO> approvalRequests{approvalRequestsSource};
    DataCacheArea<std::shared_ptr<const older::ApprovalsDTO>> approvals{timeOffApprovalsSource};
    DataCacheArea<std::shared_ptr<const older::Schedule>> shiftEmp{employeeScheduleSource};
    DataCacheArea<std::shared_ptr<const older::AvailableShiftsParser>> roster{rosterSource};
    DataCacheArea<std::shared_ptr<const older::AvailableShiftsParser>> workingNotWorking{workingNotWorkingSource};
    DataCacheArea<std::shared_ptr<const older::RolesParser>> roles{allRolesSource};
    DataCacheArea<std::shared_ptr<const older::AvailableShiftsParser>> availableSwaps{swappableShiftsSource};
    /** Inbox, sent items and trash. */
    std::array<DataCacheArea<older::MessageList>, 3> messageLists{
        DataCacheArea<older::MessageList>{messageFolderSource}, DataCacheArea<older::MessageList>{messageFolderSource},
        DataCacheArea<older::MessageList>{messageFolderSource}};
    std::array<std::optional<Instant>, 3> messageDates;
    std::array<std::exception_ptr, 3> messageErrors;
    DataCacheArea<older::VXQAvailabilityDTO> vxqAvailability{vxqAvailabilitySource};
    DataCacheArea<std::vector<older::VXQAvailabilityEntryDTO>> vxqApprovals{vxqApprovalsSource};
    DataCacheArea<std::vector<older::LoginPreference>> loginPreferences{loginPreferencesSource};
    DataCacheArea<std::shared_ptr<const older::DailyLogsDTO>> dailyLogs{dailyLogsSource};
    DataCacheArea<std::shared_ptr<const older::StaffJournalDTO>> staffJournal{staffJournalSource};
    /** The journals' set-ups, loaded for the forms; a failure is the journal's, and only a purge of all clears them. */
    DataCacheArea<older::DailyLogSetupDTO> dailyLogSetup{dailyLogSetupSource};
    DataCacheArea<older::StaffJournalSetupDTO> staffJournalSetup{staffJournalSetupSource};
    DataCacheArea<std::shared_ptr<const older::RequestsParser>> requestsParser{requestsSource};
    DataCacheArea<TimeOffHeld> timeOff{timeOffSource};
};

/** One answer of an older load, judged. */
struct DataCacheAnswerCheck {
    /** The answer passed (envelope success, or a 2xx status). */
    bool passed = false;
    /** The session was rejected: run the same load once more. */
    bool reissue = false;
    /** Why it did not pass: the transfer's error, or one naming the envelope or the status. */
    std::exception_ptr error;
    /** The envelope's own error text, for the alert. */
    std::optional<QString> envelopeError;
    /** The answer was an envelope that reported no success. */
    bool envelopeFailed = false;
};

/** An answer that passed its check or failed it for good; a rejected session has been asked about already. */
struct CheckedRawAnswer {
    RawAnswer answer;
    DataCacheAnswerCheck check;
};

/**
 * How an older answer is judged: by its XML envelope's success, or by its status (200 to 299).
 * `envelopeOnce` judges the envelope without asking about the session, so a rejected call is never sent again.
 */
enum class DataCacheAnswerKind { envelope, envelopeOnce, status };

/** One call of an older service, made on a fresh service of the given context. */
using DataCacheCall = std::function<QCoro::Task<RawAnswer>(const KVWebServiceContext &)>;

/**
 * The one checked ask of the data caches: sends `call`, judges its answer by `kind`, and sends it once more
 * when the server rejected the session (the repeat's answer is final). Throws CancellationError when `owner`
 * went away while an answer was on its way.
 */
[[nodiscard]] QCoro::Task<CheckedRawAnswer> askDataCacheChecked(
    QPointer<QObject> owner, KVWebServiceContext context, DataCacheCall call, DataCacheAnswerKind kind);
/**
 * The same for a load made of several calls sent one after the other: the answers that passed, then the one
 * that failed for good, if any. A rejected session on any of them sends them all once more from the first.
 */
[[nodiscard]] QCoro::Task<std::vector<CheckedRawAnswer>> askDataCacheCheckedInTurn(
    QPointer<QObject> owner, KVWebServiceContext context, std::vector<DataCacheCall> calls, DataCacheAnswerKind kind);

/**
 * The envelope variant: a transfer error or an empty body fails without asking about the session; an
 * envelope without success asks the bad-authorisation rule (on the first attempt only). `envelope` is the
 * answer already read (off the main thread); without it the answer is read here.
 */
[[nodiscard]] DataCacheAnswerCheck checkEnvelopeAnswer(const KVWebService &service, const RawAnswer &answer,
    int attempt, bool asksAboutSession = true, const older::Envelope *envelope = nullptr);
/** An answer read off the main thread: its bare envelope, which judges it, and its own parser. */
template <class Parser> struct ReadEnvelopeAnswer {
    older::Envelope envelope;
    std::shared_ptr<Parser> parser;
};

/** Reads `data` both ways (the parser by `make`, or by its own parse() when none is given). */
template <class Parser>
ReadEnvelopeAnswer<Parser> readEnvelopeAnswer(const QByteArray &data, Parser (*make)(QByteArrayView) = nullptr)
{
    ReadEnvelopeAnswer<Parser> read;
    read.envelope.parse(data);
    if (make) {
        read.parser = std::make_shared<Parser>(make(data));
    } else {
        read.parser = std::make_shared<Parser>();
        read.parser->parse(data);
    }
    return read;
}

/** The status variant: 200 to 299 passes; anything else asks the rule (on the first attempt only). */
[[nodiscard]] DataCacheAnswerCheck checkStatusAnswer(const KVWebService &service, const RawAnswer &answer, int attempt);
/** The error of a 2xx answer whose body cannot be read. */
[[nodiscard]] std::exception_ptr badBodyError(const QString &what);

/**
 * Sorts the parser's non-working employees by their names in the contacts (case ignored); an id
 * without a contact sorts as "NoName".
 */
void sortNonWorkingByName(older::AvailableShiftsParser &parser, const older::ContactsParser *contacts);
/** Reads a list of shifts with its non-working employees sorted by `contacts`, as held when the load began. */
[[nodiscard]] std::function<std::shared_ptr<const older::AvailableShiftsParser>(QByteArrayView)> sortedByContacts(
    std::shared_ptr<const older::ContactsParser> contacts);

/** Ends a load whose cache went away while it waited: nothing is stored. */
void checkCacheAlive(const QPointer<KVDataCache> &cache);

} // namespace kv
