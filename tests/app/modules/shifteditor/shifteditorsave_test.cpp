// The shift form's save over real HTTP against the seeded roster store: the requests each road sends in
// order (the batch of a plain save, the house shift's single writes, a reassignment whose cost check
// fails), the consent and good-faith-estimate pages, the warnings wizard with its reason, the minor rules,
// and that a failed step or a cancel leaves the form idle with nothing written twice.
#include "shiftcostroutes.h"

#include "app/roster/rostertestsupport.h"

#include "shifteditor/shifteditorenvironment.h"
#include "shifteditor/shifteditorviewmodel.h"

#include "dto/account/clientsettingsdto.h"
#include "dto/rules/mbpcount.h"
#include "dto/account/kvperm.h"
#include "dto/account/replacestringsdto.h"
#include "dto/account/borrowedstoredto.h"
#include "dto/util/clientitem.h"
#include "roster/rostercollections.h"
#include "uicomponents/alerts/alert.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

/** The session's answers, with the store's consent setting and minor rules as a test sets them. */
class AdjustedAuthorization final : public AuthorizationProtocol {
public:
    // An answer that no test sets is passed on to the wrapped object, so a test changes one thing
    // and keeps the rest of the session as it is.
    explicit AdjustedAuthorization(std::shared_ptr<AuthorizationProtocol> real) : m(std::move(real)) {}

    // Unset means the wrapped object's own answer. Set it before the save that should see it; the
    // form and the roster model share this object, so the change reaches both without rebuilding
    // either.
    std::optional<bool> consent;
    // These replace the session's rules instead of adding to them: left empty, the form sees a
    // store without minor rules, whatever the wrapped object holds.
    std::vector<MinorRuleDTO> rules;
    /** Whether the store maps each job to a default schedule (client permission 328); unset: as the store says. */
    std::optional<bool> jobScheduleMapping;

    std::optional<std::vector<ClientItem>> additionalClients() override { return m->additionalClients(); }
    QString clientName() override { return m->clientName(); }
    QString clientIdString() override { return m->clientIdString(); }
    std::optional<QString> clientPod() override { return m->clientPod(); }
    bool hasASCAccess() override { return m->hasASCAccess(); }
    bool hasMyPayIntegration() override { return m->hasMyPayIntegration(); }
    QString clientTimeZoneName() override { return m->clientTimeZoneName(); }
    std::int64_t userId() override { return m->userId(); }
    std::int64_t clientId() override { return m->clientId(); }
    QString userFullName() override { return m->userFullName(); }
    std::optional<std::int64_t> minutesForShiftOverlap() override { return m->minutesForShiftOverlap(); }
    bool consentRequiredEnabled() override { return consent.value_or(m->consentRequiredEnabled()); }
    QString currencyCode() override { return m->currencyCode(); }
    std::int16_t currencyFractionDigits() override { return m->currencyFractionDigits(); }
    QString clientAddress() override { return m->clientAddress(); }
    bool showShiftCostInfo() override { return m->showShiftCostInfo(); }
    std::vector<std::shared_ptr<const BorrowedStoreDTO>> borrowedStores() override { return m->borrowedStores(); }
    std::optional<ClientSettingsDTO> settings() override { return m->settings(); }
    ReplaceStringsDTO replacingStrings() override { return m->replacingStrings(); }
    std::vector<MinorRuleDTO> minorRules() override { return rules; }
    QCoro::Task<void> switchStore(kv::StoreId storeId) override { return m->switchStore(std::move(storeId)); }
    std::optional<Instant> workWeekStart(std::optional<Instant> date) override { return m->workWeekStart(date); }
    std::optional<Instant> workWeekEnd(std::optional<Instant> date) override { return m->workWeekEnd(date); }
    std::optional<Instant> workWeekEndExcludingLastDay(std::optional<Instant> date) override
    {
        return m->workWeekEndExcludingLastDay(date);
    }
    std::optional<Interval> workInterval(int weeksCount) override { return m->workInterval(weeksCount); }
    std::optional<Interval> workInterval(int startWeek, int endWeek) override
    {
        return m->workInterval(startWeek, endWeek);
    }
    bool hasEmployeePermission(KV_PERM permission) override { return m->hasEmployeePermission(permission); }
    bool hasClientPermission(KV_PERM permission) override
    {
        // A single permission can be overridden, and only once a test has set a value. Other
        // permissions, and this one while unset, fall through to the wrapped object.
        if (permission == KV_PERM::jobScheduleMapping && jobScheduleMapping)
            return *jobScheduleMapping;
        return m->hasClientPermission(permission);
    }

private:
    std::shared_ptr<AuthorizationProtocol> m;
};

using State = ShiftEditorViewModel::State;

/** The form's alerts as "title: message" in the test's list; the clock pinned when the test gives a time. */
class RecordingShiftEditorEnvironment final : public ShiftEditorEnvironment {
public:
    // The list is held by reference, so it must outlive the environment. Forms opened one after
    // another in a test write to the same list.
    RecordingShiftEditorEnvironment(QStringList &log, std::optional<Instant> pinned) : alerts(log), clock(pinned) {}

    void presentAlert(Alert alert) override { alerts.append(alert.title + u": "_s + alert.message); }
    // Pinning the clock decides whether an edit falls inside the store's notice period, so the
    // tests give the same result whatever day they run. Without a pinned time the real clock is
    // used.
    Instant now() override { return clock.value_or(Instant::now()); }

    QStringList &alerts;
    std::optional<Instant> clock;
};

class ShiftEditorSave : public RosterStoreTest {
protected:
    // The base fixture is already built here, so its session answers can be wrapped. The model is
    // then made anew on the wrapper; otherwise the roster would go on reading the plain answers
    // while the form read the adjusted ones.
    ShiftEditorSave() : adjusted(std::make_shared<AdjustedAuthorization>(auth))
    {
        model = std::make_unique<RosterModel>(harness.session, adjusted, harness.network);
        // The deleter does nothing because the unique pointer in the base fixture still owns the
        // model. This pointer only lends it to the form's dependencies. The fixture's own members
        // are destroyed before those of its base, so the form is gone before the model.
        shared = std::shared_ptr<RosterModel>(model.get(), [](RosterModel *) {});
    }

    /** The form on the roster's row `shiftId` of Monday, edit mode; `now` outside the notice period unless given. */
    void editRow(std::int64_t shiftId, std::optional<Instant> now = at(storeZone, 2026, 1, 5, 9))
    {
        // The day is loaded again on each call, so a test may call this several times and start
        // each time from the store as it then stands.
        loadDay(9);
        const auto &rows = model->data().rosterShifts;
        const auto found
            = std::find_if(rows.begin(), rows.end(), [&](const auto &r) { return r.shiftDTO->shiftID == shiftId; });
        // A fatal assertion returns from this helper only, not from the test that called it.
        // Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a
        // form that was never opened.
        ASSERT_NE(found, rows.end()) << idsOf(rows).size();
        // The form gets just the one row, even when the employee has other shifts that day. An
        // overlap with one of those has to be found through the roster model.
        open(FormDataMode::edit, {*found}, *found, found->employee, now);
    }

    // Replaces the form and its spy, so the count of closed signals starts again at zero. The list
    // of alerts is not cleared: after a second open, look at the last alert or expect earlier ones
    // to be there too.
    void open(FormDataMode mode, std::vector<RosterShiftViewModel> rows, RosterShiftViewModel selected,
        EmployeeDTOPtr employee, std::optional<Instant> now)
    {
        ShiftEditorViewModel::Dependencies deps;
        deps.model = shared;
        deps.auth = adjusted;
        deps.environment = std::make_shared<RecordingShiftEditorEnvironment>(alerts, now);
        editor = std::make_unique<ShiftEditorViewModel>(
            std::move(deps), mode, std::move(rows), std::move(selected), std::move(employee), u"Edit Shift"_s);
        closed = std::make_unique<QSignalSpy>(editor.get(), &ShiftEditorViewModel::closed);
        // Comes last so that the requests of loading the day are dropped. Assertions on what was
        // sent, above all that nothing was sent, then speak of this form alone. Routes added to
        // the server are not touched by the tests' reliance on this.
        harness.server.clearRequests();
    }

    /** The section's row chosen at a time of day ("HH:mm", quarter hours). */
    void setTime(int section, ShiftSection::Row row, int hour, int minute)
    {
        // The wheel is addressed by index in steps of fifteen minutes from midnight: 8:00 is 480 /
        // 15 = 32 and 23:00 is 1380 / 15 = 92. Minutes between quarters round down, so 8:10 would
        // also choose 32.
        editor->sections().at(section)->choose(row, (hour * 60 + minute) / 15);
    }

    // Runs the event loop until the state is seen, and returns at once if the form is already
    // there. Use it for states where the form rests and waits for the manager; one that passes
    // between two looks can be missed.
    bool reaches(State state, int timeoutMs = 20000)
    {
        return QTest::qWaitFor([&] { return editor->state() == state; }, timeoutMs);
    }

    /**
     * Waits past the checks and confirms the information pages of the wizard, if one comes (Eli's Monday
     * afternoon carries an hour of overtime); the titles seen, in order.
     */
    QStringList confirmWarnings()
    {
        // Results of the waits are ignored on purpose: after a timeout the loop ends and the
        // caller's next assertion reports the state. With no wizard up, the list comes back empty.
        QStringList titles;
        (void)QTest::qWaitFor([&] { return editor->state() != State::Checking; }, 20000);
        // Stops before the page that asks for a reason, because that page needs a code and comment
        // from the test. After this returns, the state is still Warnings if such a page is
        // waiting.
        while (editor->state() == State::Warnings && editor->wizard() && !editor->wizard()->asksReason()) {
            titles.append(editor->wizard()->title());
            editor->wizard()->done();
            (void)QTest::qWaitFor([&] { return editor->state() != State::Checking; }, 20000);
        }
        return titles;
    }

    /** The paths of the requests sent since the form opened, in order, without the repeated reads of a load. */
    QStringList sentPaths() const
    {
        // Gives one entry per recorded request, method and path joined by a space, as in "POST
        // /kv/rest/shifts/cost". A path sent twice appears twice.
        QStringList paths;
        for (const auto &r : harness.server.requests())
            paths.append(QString::fromLatin1(r.method) + u' ' + r.path);
        return paths;
    }

    // Looks for the wanted paths as a subsequence, so other requests may lie between them. With A,
    // X, B sent, {A, B} matches and {B, A} does not. The position moves past each hit, so a path
    // wanted twice must have been sent twice. It does not rule out extra sends; count those
    // separately.
    bool sentInOrder(const QStringList &wanted) const
    {
        const QStringList paths = sentPaths();
        qsizetype at = 0;
        for (const QString &path : wanted) {
            at = paths.indexOf(path, at);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    }

    // Shared by the roster model and the form, which is why a test can change an answer after the
    // fixture is built.
    std::shared_ptr<AdjustedAuthorization> adjusted;
    std::shared_ptr<RosterModel> shared;
    std::unique_ptr<ShiftEditorViewModel> editor;
    // Watches the current form only. The signal carries a bool, which the tests expect to be true
    // once the save has written.
    std::unique_ptr<QSignalSpy> closed;
    QStringList alerts;
};

// Carries the method in front to match the entries of sentPaths(); sent() takes method and path
// apart, so its calls spell the path without it. Date and owner are part of the path, so a batch
// for another day or employee would not match.
const QString batchPath = u"POST /kv/rest/shifts/v1/batch-update/2026-03-09/502"_s;

TEST_F(ShiftEditorSave, APlainSaveWithConsentOffGoesStraightToOneBatch)
{
    adjusted->consent = false;
    ASSERT_NO_FATAL_FAILURE(editRow(9101));
    setTime(0, ShiftSection::Row::Start, 8, 0);
    editor->save();
    // The wizard is read on the next line, so the form must have reached its warnings first;
    // before that there may be no wizard to ask.
    ASSERT_TRUE(reaches(State::Warnings));
    EXPECT_TRUE(editor->wizard()->message().contains(u"Daily OT of 1.00 hour for"_s))
        << editor->wizard()->message().toStdString();
    EXPECT_EQ(confirmWarnings(), QStringList{u"Overtime Warning"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed->size() == 1; }, 30000))
        << alerts.join(u" | "_s).toStdString() << " state " << int(editor->state()) << " sent "
        << sentPaths().join(u", "_s).toStdString();
    EXPECT_TRUE(closed->front().front().toBool());
    // The reads and cost checks come before the write, and the pending shifts are read after it.
    // An order with the batch ahead of a check would mean that a failed check comes too late to
    // stop the write.
    EXPECT_TRUE(sentInOrder({u"GET /kv/rest/shifts/posted"_s, u"POST /kv/rest/shifts/cost"_s,
        u"POST /kv/rest/shifts/predictability-pay/costs"_s, batchPath, u"GET /kv/rest/shifts/pending-shifts"_s}))
        << sentPaths().join(u", "_s).toStdString();
    EXPECT_FALSE(sentPaths().contains(u"POST /kv/rest/shifts/consent-required"_s));
    // The order check above would also accept a second batch, so the count is tested by itself.
    EXPECT_EQ(sent("POST", u"/kv/rest/shifts/v1/batch-update/2026-03-09/502"_s).size(), 1);
    for (const QJsonValue &v : store().shifts())
        if (v.toObject().value(u"id"_s).toInteger() == 9101) {
            EXPECT_EQ(v.toObject().value(u"startTime"_s), u"08:00"_s);
            // Moving the start keeps the end and stretches the shift: 8:00 to 13:00 is 5 hours, or
            // 300 minutes.
            EXPECT_EQ(v.toObject().value(u"duration"_s), 300) << "the end stayed at 13:00";
        }
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u" | "_s).toStdString();
}

TEST_F(ShiftEditorSave, WithConsentOnTheConsentPageHandsOverToTheBatch)
{
    // Consent is left unset here, so the session's own setting decides, and the test relies on it
    // asking for consent.
    ASSERT_NO_FATAL_FAILURE(editRow(9101));
    setTime(0, ShiftSection::Row::End, 12, 0);
    editor->save();
    confirmWarnings();
    ASSERT_TRUE(reaches(State::Consent)) << alerts.join(u" | "_s).toStdString();
    EXPECT_TRUE(editor->consentText().contains(u"premium upon consent"_s)) << editor->consentText().toStdString();
    EXPECT_FALSE(editor->busy()) << "idle under the consent page";
    EXPECT_TRUE(sentPaths().contains(u"POST /kv/rest/shifts/consent-required"_s));
    EXPECT_FALSE(sentPaths().contains(batchPath));

    // Cancel on the page: nothing written, Save again leads back to it.
    editor->dismissConsent();
    EXPECT_EQ(editor->state(), State::Idle);
    editor->save();
    confirmWarnings();
    // The dismissed page must not count as an answer: the second save runs the checks again and
    // stops at the same page.
    ASSERT_TRUE(reaches(State::Consent));
    editor->requestConsent();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed->size() == 1; }, 30000))
        << alerts.join(u" | "_s).toStdString() << " state " << int(editor->state()) << " sent "
        << sentPaths().join(u", "_s).toStdString();
    // The requests are not cleared between the two saves, so one batch here covers both: none from
    // the dismissed save and one from the confirmed one.
    EXPECT_EQ(sent("POST", u"/kv/rest/shifts/v1/batch-update/2026-03-09/502"_s).size(), 1);
}

TEST_F(ShiftEditorSave, TheWizardsReasonGoesWithTheBatchOnCopiesOfTheRecords)
{
    adjusted->consent = false;
    // Inside the store's notice period: the edit needs a reason, and the store keeps reason codes.
    ASSERT_NO_FATAL_FAILURE(editRow(9101, at(storeZone, 2026, 3, 2, 9)));
    setTime(0, ShiftSection::Row::Start, 8, 0);
    editor->save();
    ASSERT_TRUE(reaches(State::Warnings)) << alerts.join(u" | "_s).toStdString();
    // The overtime page comes first and is confirmed by the helper, which then leaves the reason
    // page standing for the lines below.
    EXPECT_EQ(confirmWarnings(), QStringList{u"Overtime Warning"_s});
    ASSERT_TRUE(reaches(State::Warnings));
    WarningsWizard *wizard = editor->wizard();
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(wizard->usesCodes());
    ASSERT_EQ(wizard->involuntaryCodes(), QStringList{u"SICK"_s});
    // Cancelling the wizard leaves the form idle; nothing was written.
    wizard->cancel();
    ASSERT_TRUE(reaches(State::Idle));
    EXPECT_FALSE(sentPaths().contains(batchPath));
    EXPECT_TRUE(editor->saveEnabled());

    editor->save();
    confirmWarnings();
    ASSERT_TRUE(reaches(State::Warnings));
    // The wizard is fetched again after the second save instead of reusing the pointer taken
    // before the cancel.
    wizard = editor->wizard();
    // The flag picks the involuntary codes and the index picks within that list, so this chooses
    // SICK, the entry checked above and expected again in the batch's body.
    wizard->chooseCode(true, 0);
    ASSERT_TRUE(wizard->setComment(u"Covering a sick call"_s));
    wizard->done();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed->size() == 1; }, 30000))
        << alerts.join(u" | "_s).toStdString() << " state " << int(editor->state()) << " sent "
        << sentPaths().join(u", "_s).toStdString();
    const auto batches = sent("POST", u"/kv/rest/shifts/v1/batch-update/2026-03-09/502"_s);
    ASSERT_EQ(batches.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(batches.front().body).object();
    EXPECT_EQ(body.value(u"editReason"_s).toObject().value(u"reasonCode"_s), u"SICK"_s);
}

TEST_F(ShiftEditorSave, AnOpenShiftIsUpdatedAloneAndANewOneCreated)
{
    adjusted->consent = false;
    ASSERT_NO_FATAL_FAILURE(editRow(9105));
    EXPECT_FALSE(editor->addAnotherVisible()) << "an open shift is edited alone";
    setTime(0, ShiftSection::Row::Start, 12, 0);
    editor->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed->size() == 1; }, 30000))
        << alerts.join(u" | "_s).toStdString() << " state " << int(editor->state()) << " sent "
        << sentPaths().join(u", "_s).toStdString();
    // An open shift goes out as a single update under its own id, and the next line makes sure
    // that no day's batch is sent beside it.
    EXPECT_EQ(sent("PUT", u"/kv/rest/shifts/9105"_s).size(), 1);
    EXPECT_FALSE(sentPaths().join(u" "_s).contains(u"batch-update"_s));

    // A new open shift: created by itself.
    const RosterShiftViewModel house = *std::find_if(model->data().rosterShifts.begin(),
        model->data().rosterShifts.end(), [](const auto &r) { return r.shiftDTO->house; });
    const auto templateRows = model->defaultShiftVM(*house.employee);
    ASSERT_TRUE(templateRows);
    // Opening again clears the recorded requests and starts a new spy, so the update sent above
    // does not disturb the checks on the new shift.
    open(FormDataMode::create, *templateRows, templateRows->back(), house.employee, at(storeZone, 2026, 1, 5, 9));
    setTime(0, ShiftSection::Row::Start, 18, 0);
    setTime(0, ShiftSection::Row::End, 20, 0);
    // Another shift added now starts where this one ends, though it is not complete yet.
    editor->addAnother();
    ASSERT_EQ(editor->sections().size(), 2);
    EXPECT_EQ(editor->sections().back()->startText(), u"8:00 PM"_s);
    // Shifts are removed by their number, not by their position in the list, so the number is read
    // from the section itself.
    editor->deleteShift(editor->sections().back()->number());
    ASSERT_EQ(editor->sections().size(), 1);
    // The new shift has no job location yet: Save says so and writes nothing.
    editor->save();
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last(), u"Error: Select job location"_s);
    // There is no wait before this check: the missing location is found inside save() itself,
    // before a request goes out, and the form is idle again when the call returns.
    EXPECT_EQ(editor->state(), State::Idle);
    EXPECT_TRUE(sentPaths().isEmpty());
    editor->sections().front()->choose(ShiftSection::Row::Location, 0);
    editor->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed->size() == 1; }, 30000))
        << alerts.join(u" | "_s).toStdString() << " state " << int(editor->state()) << " sent "
        << sentPaths().join(u", "_s).toStdString();
    EXPECT_EQ(sent("POST", u"/kv/rest/shifts"_s).size(), 1) << sentPaths().join(u", "_s).toStdString();
}

TEST_F(ShiftEditorSave, ARemovedShiftGoesWithTheDaysBatchAndLeavesTheStore)
{
    adjusted->consent = false;
    ASSERT_NO_FATAL_FAILURE(editRow(9101));
    editor->deleteShift(editor->sections().front()->number());
    // The form now holds no shift, yet it can still be saved, because the removal is itself the
    // change to be written.
    EXPECT_TRUE(editor->isEmpty());
    editor->save();
    (void)confirmWarnings();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed->size() == 1; }, 30000))
        << alerts.join(u" | "_s).toStdString() << " state " << int(editor->state()) << " sent "
        << sentPaths().join(u", "_s).toStdString();
    EXPECT_TRUE(closed->front().front().toBool());
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u" | "_s).toStdString();
    for (const QJsonValue &v : store().shifts())
        EXPECT_NE(v.toObject().value(u"id"_s).toInteger(), 9101) << "the removed shift is still stored";
}

TEST_F(ShiftEditorSave, AHouseShiftsRefusedDeletionKeepsItAndTheFormOpen)
{
    ASSERT_NO_FATAL_FAILURE(editRow(9105));
    harness.server.addRoute(
        testserver::Method::Delete, u"/kv/rest/shifts/9105"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Shifts are down"_s); },
        testserver::TestServer::Access::Protected);
    editor->deleteShift(editor->sections().front()->number());
    editor->save();
    // Waits for the alert and not for the closed signal, since the refused deletion is expected to
    // leave the form open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isEmpty(); }, 20000)) << sentPaths().join(u", "_s).toStdString();
    EXPECT_EQ(editor->state(), State::Idle);
    EXPECT_TRUE(closed->isEmpty()) << "a refused deletion closed the form as if it had gone";
    EXPECT_EQ(sent("DELETE", u"/kv/rest/shifts/9105"_s).size(), 1);
    bool stored = false;
    for (const QJsonValue &v : store().shifts())
        stored = stored || v.toObject().value(u"id"_s).toInteger() == 9105;
    EXPECT_TRUE(stored);
}

TEST_F(ShiftEditorSave, AReassignedShiftIsCheckedForItsNewOwnerAndStoredAsTheirs)
{
    adjusted->consent = false;
    ASSERT_NO_FATAL_FAILURE(editRow(9101));
    ShiftSection *section = editor->sections().front();
    const auto &choices = section->employeeChoices();
    const auto noa = std::find_if(choices.begin(), choices.end(), [](const auto &e) { return e->id == 503; });
    ASSERT_NE(noa, choices.end());
    section->chooseEmployee(*noa);
    // Late in the day, clear of Noa's own shifts.
    setTime(0, ShiftSection::Row::Start, 20, 0);
    setTime(0, ShiftSection::Row::End, 23, 0);
    editor->save();
    (void)confirmWarnings();
    // Ends on success or on the first alert, so a refused save is reported at once with its
    // message and does not use up the full thirty seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed->size() == 1 || !alerts.isEmpty(); }, 30000));
    ASSERT_EQ(closed->size(), 1) << alerts.join(u" | "_s).toStdString() << " state " << int(editor->state()) << " sent "
                                 << sentPaths().join(u", "_s).toStdString();
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u" | "_s).toStdString();
    // The new owner's cost was asked before anything was written; the day's batch is the original owner's,
    // whose other shift (overlapping one of Noa's) is not held against Noa.
    EXPECT_TRUE(sentInOrder({u"POST /kv/rest/shifts/cost"_s, batchPath})) << sentPaths().join(u", "_s).toStdString();
    // Starts as false and turns true only if the shift is found with the new owner, so a shift
    // lost from the store fails the test as well as one left with the old owner.
    bool moved = false;
    for (const QJsonValue &v : store().shifts())
        if (v.toObject().value(u"id"_s).toInteger() == 9101)
            moved = v.toObject().value(u"ownerId"_s).toInteger() == 503;
    EXPECT_TRUE(moved) << "the shift is not Noa's in the store";
}

TEST_F(ShiftEditorSave, AReassignmentWhoseCostCheckFailsWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(editRow(9101));
    ShiftSection *section = editor->sections().front();
    const auto &choices = section->employeeChoices();
    const auto noa = std::find_if(choices.begin(), choices.end(), [](const auto &e) { return e->id == 503; });
    ASSERT_NE(noa, choices.end()) << "Noa holds the job and the schedule";
    EXPECT_EQ(choices.front()->id, 0) << "the house comes first";
    section->chooseEmployee(*noa);
    // Added after the form has opened, so the day loads normally and the failure hits the save's
    // own cost check.
    harness.server.addRoute(
        testserver::Method::Post, u"/kv/rest/shifts/cost"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Costing is down"_s); },
        testserver::TestServer::Access::Protected);
    editor->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isEmpty(); }, 20000));
    EXPECT_EQ(editor->state(), State::Idle);
    EXPECT_TRUE(editor->saveEnabled());
    // The cost request must have been sent: it shows that the save stopped because that check
    // failed and not at some earlier step.
    EXPECT_TRUE(sentInOrder({u"GET /kv/rest/shifts/posted"_s, u"POST /kv/rest/shifts/cost"_s}));
    EXPECT_FALSE(sentPaths().join(u" "_s).contains(u"batch-update"_s));
    EXPECT_TRUE(closed->isEmpty());
}

TEST_F(ShiftEditorSave, OutsideTheGoodFaithEstimateTheManagerMayStopOrGoOn)
{
    adjusted->consent = false;
    // The route stays in place for both saves below, so the page comes up a second time after it
    // is dismissed.
    test::costShiftsOutsideTheEstimate(harness.server);
    ASSERT_NO_FATAL_FAILURE(editRow(9101));
    setTime(0, ShiftSection::Row::End, 12, 0);
    editor->save();
    confirmWarnings();
    ASSERT_TRUE(reaches(State::GoodFaithEstimate)) << alerts.join(u" | "_s).toStdString();
    // This differs from the consent page, under which the form is idle. Here the save is held open
    // until the manager answers, so the form must block a second save meanwhile.
    EXPECT_TRUE(editor->busy()) << "the save goes on from the page: the form stays busy under it";
    EXPECT_FALSE(editor->saveEnabled());
    editor->dismissGoodFaithEstimate();
    EXPECT_EQ(editor->state(), State::Idle);
    EXPECT_FALSE(editor->busy());
    EXPECT_TRUE(editor->saveEnabled());
    EXPECT_FALSE(sentPaths().join(u" "_s).contains(u"batch-update"_s));
    editor->save();
    confirmWarnings();
    ASSERT_TRUE(reaches(State::GoodFaithEstimate));
    editor->proceedWithScheduling();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed->size() == 1; }, 30000))
        << alerts.join(u" | "_s).toStdString() << " state " << int(editor->state()) << " sent "
        << sentPaths().join(u", "_s).toStdString();
    EXPECT_EQ(sent("POST", u"/kv/rest/shifts/v1/batch-update/2026-03-09/502"_s).size(), 1);
}

// The store's Kitchen schedule is not posted this week: where jobs map to schedules, the open cashier
// shift offers only the jobs of posted schedules, so the Cook's job and its unposted schedule never come.
TEST_F(ShiftEditorSave, AnOpenShiftWhereJobsMapToSchedulesOffersTheJobsOfPostedSchedules)
{
    for (const bool mapping : {true, false}) {
        SCOPED_TRACE(mapping ? "mapped" : "not mapped");
        // Set before the day is loaded and the form opened, so both work from the same answer.
        adjusted->jobScheduleMapping = mapping;
        ASSERT_NO_FATAL_FAILURE(editRow(9105));
        ShiftSection *section = editor->sections().front();
        const QStringList jobs = section->options(ShiftSection::Row::Job);
        EXPECT_EQ(jobs, mapping ? QStringList{u"Cashier"_s} : QStringList({u"Cashier"_s, u"Cook"_s}));
        EXPECT_EQ(section->jobText(), u"Cashier"_s);
        EXPECT_EQ(section->selectedIndex(ShiftSection::Row::Job), 0);
        EXPECT_EQ(section->scheduleText(), u"Front"_s);
    }
}

// Another employee chosen for the shift who holds no jobs or schedules: the chosen ones stay, and the
// wheels no longer offer the previous employee's.
TEST_F(ShiftEditorSave, AnEmployeeWithoutJobsOrSchedulesKeepsTheChoicesAndOffersNone)
{
    ASSERT_NO_FATAL_FAILURE(editRow(9101));
    ShiftSection *section = editor->sections().front();
    ASSERT_FALSE(section->options(ShiftSection::Row::Job).isEmpty());
    ASSERT_FALSE(section->options(ShiftSection::Row::Schedule).isEmpty());
    // A copy is changed, since the section's employee record may be shared with the roster. The
    // new id makes it another person, and the unset lists stand for someone without jobs or
    // schedules.
    auto bare = std::make_shared<EmployeeDTO>(*section->employee());
    bare->id = 599;
    bare->assignedJobs = std::nullopt;
    bare->assignedSchedules = std::nullopt;
    section->chooseEmployee(bare);
    EXPECT_EQ(section->jobText(), u"Cashier"_s);
    EXPECT_EQ(section->scheduleText(), u"Front"_s);
    EXPECT_TRUE(section->options(ShiftSection::Row::Job).isEmpty());
    EXPECT_TRUE(section->options(ShiftSection::Row::Schedule).isEmpty());
    EXPECT_FALSE(editor->addAnotherVisible()) << "another employee's shift";
}

// The form shows a shift's meal-and-break list, even an empty one, as it was when the form opened; a shift
// without a list shows its rows only.
TEST_F(ShiftEditorSave, TheMealBreakLineFollowsTheShiftsList)
{
    loadDay(9);
    const auto &rows = model->data().rosterShifts;
    const auto found
        = std::find_if(rows.begin(), rows.end(), [](const auto &r) { return r.shiftDTO->shiftID == 9101; });
    ASSERT_NE(found, rows.end());
    const auto meal = std::make_shared<const MBPCount>(
        BreakType::meal, 1, 30, false, std::nullopt, std::nullopt, QStringLiteral("UTC"));
    const auto rest = std::make_shared<const MBPCount>(
        BreakType::rest, 1, 10, false, std::nullopt, std::nullopt, QStringLiteral("UTC"));
    using Plan = std::optional<std::vector<std::shared_ptr<const MBPCount>>>;
    // The cases are no list, an empty list and two entries. The first two both give no lines of
    // text, so only hasMealBreakPlan() tells them apart.
    for (const auto &[plan, shown, lines] :
        {std::tuple{Plan{}, false, 0}, std::tuple{Plan{std::vector<std::shared_ptr<const MBPCount>>{}}, true, 0},
            std::tuple{Plan{std::vector{meal, rest}}, true, 2}}) {
        SCOPED_TRACE(lines);
        // Row and shift are both copied before the list is changed. The found row belongs to the
        // model's data and serves as the clean starting point for each of the three rounds.
        RosterShiftViewModel row = *found;
        auto shift = std::make_shared<ShiftDTO>(*row.shiftDTO);
        shift->mbpCount = plan;
        row.shiftDTO = shift;
        open(FormDataMode::edit, {row}, row, row.employee, at(storeZone, 2026, 1, 5, 9));
        const ShiftSection *section = editor->sections().front();
        EXPECT_EQ(section->hasMealBreakPlan(), shown);
        const QString text = section->mealBreakText();
        // Splitting an empty text yields one empty piece, which would count as one line, so the
        // empty case is taken out first.
        EXPECT_EQ(text.isEmpty() ? 0 : int(text.split(u'\n').size()), lines) << text.toStdString();
    }
}

TEST_F(ShiftEditorSave, AMinorsLongShiftStopsAtTheViolationsAndOverlapsNeverLeave)
{
    MinorRuleConfigDTO limits;
    limits.strictEnforcementEnabled = true;
    limits.nonSessionDailyMaxHours = 4;
    // Eli counts as a minor for this store's rule; the check flags his shifts longer than four hours.
    adjusted->rules = {MinorRuleDTO(0, 0, 14, 99, limits)};
    harness.server.addRoute(
        testserver::Method::Post, u"/kv/rest/shifts/minor-rules-violations"_s,
        [](const testserver::Request &request) {
            QJsonArray out;
            for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array()) {
                const QJsonObject shift = value.toObject();
                QJsonArray broken;
                // Durations are in minutes, so the limit of 4 hours is 240. The shift moved to
                // 8:00 to 13:00 has 300 and breaks the rule; exactly 240 would pass.
                if (shift.value(u"duration"_s).toInt() > 240)
                    broken.append(u"nonSessionDailyMaxHours"_s);
                // Each shift asked about gets an answer under its own id, with an empty list when
                // it breaks no rule.
                out.append(QJsonObject{{u"shiftId"_s, shift.value(u"id"_s)}, {u"violatedRules"_s, broken}});
            }
            return testserver::Response::json(out);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(editRow(9101));
    setTime(0, ShiftSection::Row::Start, 8, 0);
    editor->save();
    ASSERT_TRUE(reaches(State::Violations)) << alerts.join(u" | "_s).toStdString();
    EXPECT_EQ(editor->violationMessages(), QStringList{u"Max hours for the day can only be 4.0."_s});
    editor->dismissViolations();
    EXPECT_EQ(editor->state(), State::Idle);
    EXPECT_FALSE(sentPaths().join(u" "_s).contains(u"batch-update"_s));

    // Eli's morning moved over his afternoon: refused before anything is sent.
    ASSERT_NO_FATAL_FAILURE(editRow(9101));
    setTime(0, ShiftSection::Row::End, 14, 0);
    editor->save();
    // Checked without a wait, because the overlap is refused within save(). The form was opened
    // afresh, so the empty list of requests below belongs to this save alone.
    EXPECT_EQ(editor->state(), State::Idle);
    EXPECT_EQ(alerts.last(), u"Error: Overlaps an existing shift"_s);
    EXPECT_TRUE(sentPaths().isEmpty());
}

TEST_F(ShiftEditorSave, AFailedReloadAfterTheWriteClosesTheFormAndSaysSo)
{
    adjusted->consent = false;
    ASSERT_NO_FATAL_FAILURE(editRow(9101));
    setTime(0, ShiftSection::Row::Start, 8, 0);
    // The write goes through; the roster's reload afterwards does not.
    auto written = std::make_shared<std::atomic_bool>(false);
    // The repost request marks the point from which the reload is to fail. Both handlers hold the
    // flag by shared pointer, so it lives as long as the routes do, and it is atomic in case they
    // run off the test's thread.
    harness.server.addRoute(
        testserver::Method::Post, u"/kv/rest/scheduling/repost-schedules/{date}"_s,
        [written](const testserver::Request &) {
            *written = true;
            return testserver::Response::empty(200);
        },
        testserver::TestServer::Access::Protected);
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/schedule-config"_s,
        [written](const testserver::Request &) {
            // Until the flag is set the usual fixture is served, so a read of the configuration
            // before that point still succeeds.
            return *written ? testserver::Response::error(500, u"DOWN"_s, u"Down for the test"_s)
                            : testserver::Response::fixture(u"roster/schedule-config.json"_s);
        },
        testserver::TestServer::Access::Protected);
    editor->save();
    confirmWarnings();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed->size() == 1; }, 30000))
        << alerts.join(u" | "_s).toStdString() << " state " << int(editor->state()) << " sent "
        << sentPaths().join(u", "_s).toStdString();
    // The shift is already stored, so the form closes as after a good save although the reload
    // failed. Left open, it would invite the manager to write the same change again.
    EXPECT_TRUE(closed->front().front().toBool());
    EXPECT_TRUE(alerts.join(u" "_s).contains(u"could not be reloaded"_s)) << alerts.join(u" | "_s).toStdString();
    EXPECT_EQ(editor->state(), State::Closed);
    editor->save();
    EXPECT_EQ(sent("POST", u"/kv/rest/shifts/v1/batch-update/2026-03-09/502"_s).size(), 1) << "never written twice";
}

} // namespace
} // namespace kv::test
