#pragma once

// A demo user's uploaded photo waits in the manager's approval inbox; the manager's decision reaches the
// user's profile ("imageApprovalStatus") at its next load. Kept in the server's DemoState.

#include <QJsonObject>
#include <QString>
#include <QStringView>

namespace kv::testserver {

class TestServer;

/** The decisions on uploaded photos, one record per user ("user", "status"). */
inline constexpr QStringView demoProfilePhotoDecisionsList = u"profile/photo-decisions";

/**
 * Puts a user's new photo into the inbox's pending photos (in place of an earlier one of the same user)
 * and forgets an earlier decision; nothing while the demo inbox is not kept.
 */
void offerDemoProfilePhoto(TestServer &server, const QString &user, const QJsonObject &profile, const QString &path);
/** Called before a pending photo is decided: a user's own upload keeps the decision for the user's profile. */
void noteDemoProfilePhotoDecision(TestServer &server, const QString &imagePrefId, bool approved);
/** The profile as the user sees it: with the decision on the last upload, if one was made. */
[[nodiscard]] QJsonObject withDemoProfilePhotoDecision(TestServer &server, const QString &user, QJsonObject profile);

} // namespace kv::testserver
