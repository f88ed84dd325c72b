/*
 * Runs one entry form for two journals: at most one of the two optional journal forms holds the
 * entry, and with neither the form is closed. Opening starts from reset and then fills one of
 * them, tapped rows open a chooser or an editor, and the chosen value goes into the journal form.
 * rebuild then derives the visible rows from that form and emits formChanged, so a change that
 * skips it stays unseen. Saving sends a snapshot of entry and photos; success closes the form,
 * while a photo failure keeps it open on the stored entry so that the next save continues there.
 */
#include "storelogformviewcontroller.h"

#include "kvqtlmodel.h"
#include "kvqtlmodelhelper.h"
#include "storelogphotos.h"
#include "storelogsenvironment.h"
#include "storelogsupport.h"

#include "dto/account/kvperm.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "services/olderroadfailure.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/forms/formmodel.h"
#include "uicore/photos/photoattachments.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

// Members initialise in the order the header declares them, so m_deps and m_alerts must stay
// declared before m_request and m_photos, which use them here. The form model, the alerts and the
// photo draft are owned through the Qt parent, the request through its unique_ptr. The draft gets
// a callback rather than a flag because the answer changes with each choice in the form.
StoreLogFormViewController::StoreLogFormViewController(Dependencies deps, QObject *parent)
    : kv::ViewController(parent)
    , m_deps(std::move(deps))
    , m_form(new FormModel(this))
    , m_alerts(new AlertPresenter(this))
    , m_request(std::make_unique<ScreenRequest>(this, m_alerts))
    , m_photos(new StoreLogPhotoDraft(
          StoreLogPhotoDraft::formJpegQuality, m_deps.filesFolder, m_alerts, [this] { return photosMayBeAdded(); },
          this))
{
    connect(m_form, &FormModel::rowTapped, this, &StoreLogFormViewController::rowTapped);
}

// Defaulted here and not in the header, where ScreenRequest is only forward declared and its
// unique_ptr could not be destroyed.
StoreLogFormViewController::~StoreLogFormViewController() = default;

PhotoAttachments *StoreLogFormViewController::viewer() const
{
    return m_photos->viewer();
}

// The photo draft asks this through the callback given in the constructor, and rebuild has it ask
// again after a change. With no form open both halves are false, so a closed form takes no photos.
bool StoreLogFormViewController::photosMayBeAdded() const
{
    if (!m_deps.environment->photosEnabled())
        return false;
    // A new entry takes photos once its module or type is chosen; an edit at once.
    return (m_dailyLogForm && m_dailyLogForm->moduleChosen())
        || (m_staffJournalForm && m_staffJournalForm->typeChosen());
}

// Returns a copy, so changing the result leaves the form as it is. The order of the two checks
// does not matter as long as only one form is held.
std::optional<StoreLogItem> StoreLogFormViewController::entry() const
{
    if (m_staffJournalForm)
        return StoreLogItem(m_staffJournalForm->entry());
    if (m_dailyLogForm)
        return StoreLogItem(m_dailyLogForm->entry());
    return std::nullopt;
}

// Emits nothing and leaves the old rows in m_form, so a caller must follow with rebuild or, as
// cancel does, clear the rows and emit. The fetched files in m_downloaded are kept, as they are
// keyed by attachment id and not tied to one entry.
void StoreLogFormViewController::reset()
{
    m_editing = false;
    m_createdHere = false;
    m_dailyLogForm.reset();
    m_staffJournalForm.reset();
    m_chooserKey.clear();
    m_commentEditorOpen = false;
    m_datePickerOpen = false;
    m_photos->reset({});
}

// The old form is dropped before anything is checked. An unknown list type, a missing permission
// or a missing setup therefore leaves the form closed, and the final rebuild empties the rows to
// match.
void StoreLogFormViewController::openNewEntry(int listType)
{
    reset();
    const KVQTLModel &model = *m_deps.model;
    // A new entry starts on the journal's business day, whichever day the list shows.
    if (listType == 0 && model.hasDailyLogPermission()) {
        if (const auto setup = model.dailyLogSetup())
            m_dailyLogForm.emplace(*setup, model.headerTodayForList(KVQTLListType::dailyLog));
    } else if (listType == 1 && model.hasStaffJournalPermission()) {
        // A setup without employees has nobody to write about.
        if (const auto setup = model.staffJournalSetup(); setup && !setup->kvqtlEmployees().empty())
            m_staffJournalForm.emplace(*setup, model.headerTodayForList(KVQTLListType::staffJournal));
    }
    rebuild();
}

// forEdit gives no form when the entry cannot be matched to the current setup; the result is then
// false and the form stays closed, with whatever was open before already discarded.
bool StoreLogFormViewController::openEdit(const StoreLogItem &item)
{
    reset();
    const KVQTLModel &model = *m_deps.model;
    if (const auto *daily = std::get_if<older::DailyLogEntryDTO>(&item)) {
        if (const auto setup = model.dailyLogSetup())
            if (auto form = KVQTLDailyLogForm::forEdit(*setup, *daily))
                m_dailyLogForm.emplace(std::move(*form));
    } else if (const auto *staff = std::get_if<older::StaffJournalEntryDTO>(&item)) {
        if (const auto setup = model.staffJournalSetup())
            if (auto form = KVQTLStaffJournalForm::forEdit(*setup, *staff))
                m_staffJournalForm.emplace(std::move(*form));
    }
    // After reset the form can be open only if forEdit matched, so this one value is both the edit
    // flag and the result. It must be set before rebuild, which locks the date and employee rows
    // by it.
    m_editing = isOpen();
    // Only the entry's own photos are offered for change. Attachments with a replyId belong to a
    // reply: of three attachments with one on a reply, two reach the draft. If no form opened, the
    // list stays empty.
    std::vector<older::TarnleyAttachmentDTO> own;
    if (const auto &held = storeLogBase(item).attachments; held && m_editing)
        for (const auto &attachment : held->list)
            if (!attachment.replyId)
                own.push_back(attachment);
    m_photos->reset(own);
    rebuild();
    return m_editing;
}

void StoreLogFormViewController::cancel()
{
    reset();
    m_form->setRows({});
    Q_EMIT formChanged();
}

// Follows m_editing, so a new entry that was stored while its photos failed changes from the
// Create title to the Edit title.
QString StoreLogFormViewController::title() const
{
    if (m_staffJournalForm)
        return localized(m_editing ? "Edit Staff Journal Entry" : "Create Staff Journal Entry");
    if (m_dailyLogForm)
        return localized(m_editing ? "Edit Daily Log Entry" : "Create Daily Log Entry");
    return {};
}

bool StoreLogFormViewController::canSave() const
{
    if (m_saving)
        return false;
    return (m_dailyLogForm && m_dailyLogForm->canSave()) || (m_staffJournalForm && m_staffJournalForm->canSave());
}

QString StoreLogFormViewController::message() const
{
    if (m_staffJournalForm)
        return m_staffJournalForm->entry().message.value_or(QString());
    return m_dailyLogForm ? m_dailyLogForm->entry().message.value_or(QString()) : QString();
}

// The position in this list is the index chooseOption receives, so both must handle the same keys.
// Priority is answered first because both journals share its texts. A key that belongs to the
// other journal, or no key, gives an empty list.
QStringList StoreLogFormViewController::chooserOptions() const
{
    if (m_chooserKey == u"priority")
        return KVQTLDailyLogForm::priorityTexts();
    if (m_dailyLogForm) {
        if (m_chooserKey == u"module")
            return m_dailyLogForm->moduleNames();
        if (m_chooserKey == u"subject")
            return m_dailyLogForm->subjectNames();
        if (m_chooserKey == u"issue")
            return m_dailyLogForm->issueNames();
    }
    if (m_staffJournalForm) {
        if (m_chooserKey == u"employee")
            return m_staffJournalForm->employeeNames();
        if (m_chooserKey == u"type")
            return m_staffJournalForm->typeNames();
        if (m_chooserKey == u"topic")
            return m_staffJournalForm->topicNames();
        if (m_chooserKey == u"action")
            return m_staffJournalForm->actionNames();
    }
    return {};
}

// The key comes from the row built in rebuild. Tapping the date in an edit opens nothing, since
// the flag is set to false there. Any key other than comment and date is taken as a chooser key
// without a check.
void StoreLogFormViewController::rowTapped(const QString &key)
{
    if (!isOpen())
        return;
    if (key == u"comment")
        m_commentEditorOpen = true;
    else if (key == u"date")
        m_datePickerOpen = !m_editing;
    else
        m_chooserKey = key;
    Q_EMIT formChanged();
}

// The index is passed on unchecked to the journal form. The chooser closes whether or not its key
// matched, and rebuild then reveals or hides the rows that depend on the choice.
void StoreLogFormViewController::chooseOption(int index)
{
    if (m_dailyLogForm) {
        if (m_chooserKey == u"module")
            m_dailyLogForm->chooseModule(index);
        else if (m_chooserKey == u"subject")
            m_dailyLogForm->chooseSubject(index);
        else if (m_chooserKey == u"issue")
            m_dailyLogForm->chooseIssue(index);
        else if (m_chooserKey == u"priority")
            m_dailyLogForm->choosePriority(index);
    } else if (m_staffJournalForm) {
        if (m_chooserKey == u"employee")
            m_staffJournalForm->chooseEmployee(index);
        else if (m_chooserKey == u"type")
            m_staffJournalForm->chooseType(index);
        else if (m_chooserKey == u"topic")
            m_staffJournalForm->chooseTopic(index);
        else if (m_chooserKey == u"action")
            m_staffJournalForm->chooseAction(index);
        else if (m_chooserKey == u"priority")
            m_staffJournalForm->choosePriority(index);
    }
    m_chooserKey.clear();
    rebuild();
}

void StoreLogFormViewController::closeChooser()
{
    m_chooserKey.clear();
    Q_EMIT formChanged();
}

// The daily log's limit serves both journals, so the answer does not depend on which form is open.
bool StoreLogFormViewController::commentFits(int length) const
{
    return KVQTLDailyLogForm::acceptsEdit(0, 0, length);
}

// When the journal form refuses the text, or no form is open, nothing is rebuilt and formChanged
// is not emitted.
void StoreLogFormViewController::setComment(const QString &text)
{
    const bool kept = m_dailyLogForm ? m_dailyLogForm->setMessage(text)
                                     : (m_staffJournalForm && m_staffJournalForm->setMessage(text));
    if (kept)
        rebuild();
}

void StoreLogFormViewController::closeCommentEditor()
{
    m_commentEditorOpen = false;
    Q_EMIT formChanged();
}

QDateTime StoreLogFormViewController::pickerDate() const
{
    const auto held = entry();
    // The conditional yields a temporary copy, which the const reference keeps alive until the
    // function returns. An entry without a day falls back to the model's request date below.
    const auto &logDate = held ? storeLogBase(*held).logDate : std::optional<Instant>();
    return storelogs::pickerDate(storelogs::storeDay(*m_deps.model, logDate.value_or(m_deps.model->requestDateLoad())));
}

// A closed form counts as the daily log here.
QDateTime StoreLogFormViewController::pickerToday() const
{
    const KVQTLListType list = m_staffJournalForm ? KVQTLListType::staffJournal : KVQTLListType::dailyLog;
    return storelogs::pickerDate(storelogs::storeDay(*m_deps.model, m_deps.model->headerTodayForList(list)));
}

void StoreLogFormViewController::chooseDate(const QDateTime &picked)
{
    // The picker hands back the day's midnight on the device: its calendar day is the store day meant.
    const QDate day = picked.date();
    m_datePickerOpen = false;
    // An invalid date, or any pick while editing, still closes the picker but leaves the entry's
    // day alone.
    if (day.isValid() && !m_editing) {
        // Only the calendar day crosses from device to store, never the instant. With the device
        // at UTC+2 and the store at UTC-5, device midnight on 5 March is 17:00 on 4 March in the
        // store, so converting the instant would land a day early.
        const Instant start = storelogs::storeDayStart(*m_deps.model, day);
        if (m_dailyLogForm)
            m_dailyLogForm->chooseDate(start);
        else if (m_staffJournalForm)
            m_staffJournalForm->chooseDate(start);
    }
    rebuild();
}

void StoreLogFormViewController::closeDatePicker()
{
    m_datePickerOpen = false;
    Q_EMIT formChanged();
}

void StoreLogFormViewController::rebuild()
{
    // The key given here is what rowTapped receives and what chooserOptions and chooseOption
    // compare with, so renaming one means changing all of them. A missing value becomes empty text
    // beside the placeholder.
    const auto valueRow = [](const char *key, const char *title, const std::optional<QString> &value) {
        FormRow row;
        row.key = QString::fromLatin1(key);
        row.kind = FormModel::Value;
        row.title = localized(title);
        row.value = value.value_or(QString());
        row.placeholder = localized("Select");
        row.disclosure = true;
        return row;
    };
    // A new entry's day is chosen on the day picker; an edited entry keeps its own. Days read in the store's zone.
    const QString zoneName = m_deps.model->timeZoneName();
    const auto dateRow = [&](const char *title, const std::optional<Instant> &day) {
        FormRow row = valueRow("date", title,
            day ? std::optional<QString>(
                KVDateTimeFormatter::initMonthDayYearClientTimeZone(zoneName).stringFromDate(*day))
                : std::nullopt);
        row.disclosure = !m_editing;
        row.enabled = !m_editing;
        return row;
    };
    const auto commentRow = [](const std::optional<QString> &message) {
        FormRow row;
        row.key = QStringLiteral("comment");
        row.kind = FormModel::TextArea;
        row.title = localized("Comment");
        row.value = message.value_or(QString());
        row.placeholder = localized("Enter text");
        row.required = true;
        return row;
    };
    // Rows appear in stages. A daily log has two rows until its module is chosen, then six. A
    // staff journal entry has two, three once the employee is chosen, and seven once the type is.
    QList<FormRow> rows;
    if (m_dailyLogForm) {
        const older::DailyLogEntryDTO &item = m_dailyLogForm->entry();
        rows << dateRow("Select Date", item.logDate) << valueRow("module", "Module", item.module);
        if (m_dailyLogForm->moduleChosen())
            rows << valueRow("subject", "Subject", item.subject) << valueRow("issue", "Issue", item.issue)
                 << valueRow("priority", "Priority", item.priority) << commentRow(item.message);
    } else if (m_staffJournalForm) {
        const older::StaffJournalEntryDTO &item = m_staffJournalForm->entry();
        FormRow employee = valueRow("employee", "Employee", item.employee);
        // An edited entry stays about its employee.
        employee.disclosure = !m_editing;
        employee.enabled = !m_editing;
        rows << dateRow("Entry Date", item.logDate) << employee;
        if (m_staffJournalForm->employeeChosen())
            rows << valueRow("type", "Type", item.evaluationType);
        if (m_staffJournalForm->typeChosen())
            rows << valueRow("topic", "Topic", item.topic) << valueRow("action", "Action", item.action)
                 << valueRow("priority", "Priority", item.priority) << commentRow(item.message);
    }
    m_form->setRows(std::move(rows));
    Q_EMIT formChanged();
    // Whether photos may be added follows the form's choices.
    m_photos->refresh();
}

void StoreLogFormViewController::save()
{
    if (!canSave())
        return;
    // The work below captures the model, the entry and the photo lists by value and not the
    // controller, so changes made to the form meanwhile do not alter what is sent.
    std::shared_ptr<KVQTLModel> model = m_deps.model;
    const bool staff = m_staffJournalForm.has_value();
    const QString author = m_deps.environment->user().fullName;
    const StoreLogItem toSend = staff ? StoreLogItem(m_staffJournalForm->entryToSend(author, model->now()))
                                      : StoreLogItem(m_dailyLogForm->entryToSend(author));
    // An entry this form created, whose photos failed, is edited since: its day is still to be shown.
    const bool editingEntry = m_editing && !m_createdHere;
    // Set before the request starts, so that a callback clearing it is not overwritten afterwards.
    // While it is set, canSave is false and a second save returns at once.
    m_saving = true;
    const bool started = m_request->run(
        [model, toSend, uploads = m_photos->uploads(), deletions = m_photos->deletions()] {
            return fromOlderRoad(KVQTLModelHelper::saveEntryWithPhotos(model, toSend, uploads, deletions));
        },
        [this, staff, editingEntry, day = storeLogBase(toSend).logDate](const KVQTLPhotoMerge &merge) {
            m_saving = false;
            // An error here still comes with a result, which keepUnsent needs to learn what was
            // stored. Its rebuild emits formChanged, so canSave is read again without a signal
            // from this branch.
            if (merge.error) {
                keepUnsent(merge);
                return;
            }
            // Closing clears m_editing, m_createdHere and both forms, which is why the journal,
            // the edit flag and the day were captured before the request. Listeners then find the
            // form already closed. The day reported is the stored entry's, else the one sent.
            cancel();
            if (editingEntry)
                Q_EMIT entryEdited();
            else
                Q_EMIT entryCreated(staff ? 1 : 0, storeLogBase(merge.saved).logDate.value_or(day.value_or(Instant{})));
        },
        [this](const std::exception_ptr &) {
            m_saving = false;
            Q_EMIT formChanged();
        });
    // A request that did not start is not expected to call back, so the flag is cleared here or
    // saving would stay blocked.
    if (!started)
        m_saving = false;
    Q_EMIT formChanged();
}

void StoreLogFormViewController::keepUnsent(const KVQTLPhotoMerge &merge)
{
    // What went stays gone from the lists; the rest waits for the next Save.
    m_photos->keepUnsent(merge);
    // A created entry is kept: from now on the form edits it, so another Save never makes a second one.
    if (!m_editing && isOpen()) {
        // An entry the setup cannot match (no subject or topic to match it by) keeps the form's own choices.
        if (const auto *daily = std::get_if<older::DailyLogEntryDTO>(&merge.saved); daily && m_dailyLogForm) {
            const auto setup = m_deps.model->dailyLogSetup();
            if (auto form = setup ? KVQTLDailyLogForm::forEdit(*setup, *daily) : std::nullopt)
                m_dailyLogForm.emplace(std::move(*form));
            else
                m_dailyLogForm->keepSaved(*daily);
        } else if (const auto *staff = std::get_if<older::StaffJournalEntryDTO>(&merge.saved);
                   staff && m_staffJournalForm) {
            const auto setup = m_deps.model->staffJournalSetup();
            if (auto form = setup ? KVQTLStaffJournalForm::forEdit(*setup, *staff) : std::nullopt)
                m_staffJournalForm.emplace(std::move(*form));
            else
                m_staffJournalForm->keepSaved(*staff);
        }
        // Taken from the form itself and not assumed: if neither form is in edit mode after taking
        // the stored entry, the next save still counts as new. Otherwise m_createdHere is set too,
        // so that save makes editingEntry false and emits entryCreated although the title says
        // Edit.
        m_editing = (m_dailyLogForm && m_dailyLogForm->isEditMode())
            || (m_staffJournalForm && m_staffJournalForm->isEditMode());
        m_createdHere = m_editing;
    }
    // merge.uploaded picks the text: when set, the uploads went through and the deletion message
    // is shown, otherwise the upload message.
    m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
        localized("Error"), localized(merge.uploaded ? "ToDoPhotoDeleteErrorTitle" : "ToDoPhotoUploadErrorTitle")));
    rebuild();
}

void StoreLogFormViewController::openPhoto(const QString &key)
{
    if (!isOpen())
        return;
    // Every stored photo not fetched yet is downloaded, not just the tapped one. With none
    // missing, or no network manager, the photo is shown straight away from what the draft has.
    const std::vector<older::TarnleyAttachmentDTO> missing = m_photos->undownloaded();
    if (missing.empty() || !m_deps.network) {
        m_photos->showPhoto(key);
        return;
    }
    const QPointer<QNetworkAccessManager> manager = m_deps.network;
    const QString folder = m_deps.filesFolder;
    m_request->run([manager, folder, missing] { return KVQTLModelHelper::downloadAll(manager, folder, missing); },
        [this, key](const QHash<qint64, QString> &fetched) {
            // Merges into the earlier downloads and hands the draft the whole map before the photo
            // is shown, so the draft knows the files by then.
            m_downloaded.insert(fetched);
            m_photos->setDownloaded(m_downloaded);
            // The form may have closed, or the photo gone, while the files came.
            if (isOpen())
                m_photos->showPhoto(key);
        });
}

void StoreLogFormViewController::removeShownPhoto()
{
    m_photos->removeShown();
}

} // namespace kv
