/*
 * Carries an uploaded photo through two DemoState lists, the inbox's pending images and the
 * decisions. An upload replaces the user's pending image and clears the old decision; a manager's
 * decision is then copied to the second list while the image is still pending, and the profile
 * reads it from there. Both lists are kept to one record per user for uploads made here.
 */
#include "testserver/routes/demoprofilephotos.h"

#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/demostate.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// Marks an image as a user's own upload; images without it leave no decision behind.
const QString demoPhotoUploaderKey = u"uploadedBy"_s;

// Walks from the end, so removing an element does not shift those still to be visited.
void dropDemoPhotoDecision(QJsonArray &decisions, const QString &user)
{
    for (qsizetype i = decisions.size() - 1; i >= 0; --i)
        if (decisions.at(i).toObject().value(u"user"_s).toString() == user)
            decisions.removeAt(i);
}

} // namespace

void offerDemoProfilePhoto(TestServer &server, const QString &user, const QJsonObject &profile, const QString &path)
{
    DemoState *state = DemoState::of(server);
    // An empty user must stop here: images without an uploader read as an empty string, and the
    // loop below would remove them all.
    if (!state || !state->holds(demoApprovalImagesList.toString()) || user.isEmpty())
        return;
    state->change([&](DemoState::Lists &lists, const auto &nextId) {
        QJsonArray &images = lists[demoApprovalImagesList.toString()];
        for (qsizetype i = images.size() - 1; i >= 0; --i)
            if (images.at(i).toObject().value(demoPhotoUploaderKey).toString() == user)
                images.removeAt(i);
        const QString first = profile.value(u"firstName"_s).toString();
        const QString last = profile.value(u"lastName"_s).toString();
        // Both spellings of the names: the newer inbox reads one, the older the other.
        images.append(QJsonObject{{u"imagePrefId"_s, nextId()}, {u"firstName"_s, first}, {u"lastName"_s, last},
            {u"firstname"_s, first}, {u"lastname"_s, last}, {u"path"_s, path}, {demoPhotoUploaderKey, user}});
        dropDemoPhotoDecision(lists[demoProfilePhotoDecisionsList.toString()], user);
    });
}

void noteDemoProfilePhotoDecision(TestServer &server, const QString &imagePrefId, bool approved)
{
    DemoState *state = DemoState::of(server);
    if (!state)
        return;
    state->change([&](DemoState::Lists &lists, const auto &) {
        for (const QJsonValue &image : lists[demoApprovalImagesList.toString()]) {
            const QString user = image[demoPhotoUploaderKey].toString();
            // Ids are compared as text. If no uploaded image fits, the earlier decisions stay as
            // they are.
            if (user.isEmpty() || QString::number(image[u"imagePrefId"_s].toInteger()) != imagePrefId)
                continue;
            QJsonArray &decisions = lists[demoProfilePhotoDecisionsList.toString()];
            // Dropping the old decision before appending keeps one record per user.
            dropDemoPhotoDecision(decisions, user);
            decisions.append(QJsonObject{{u"user"_s, user}, {u"status"_s, approved ? u"APPROVED"_s : u"DENIED"_s}});
            return;
        }
    });
}

// Works on its own copy of the profile and returns it unchanged when the user has no decision.
QJsonObject withDemoProfilePhotoDecision(TestServer &server, const QString &user, QJsonObject profile)
{
    const DemoState *state = DemoState::of(server);
    if (!state)
        return profile;
    for (const QJsonValue &decision : state->records(demoProfilePhotoDecisionsList.toString()))
        if (decision[u"user"_s].toString() == user)
            profile.insert(u"imageApprovalStatus"_s, decision[u"status"_s].toString());
    return profile;
}

} // namespace kv::testserver
