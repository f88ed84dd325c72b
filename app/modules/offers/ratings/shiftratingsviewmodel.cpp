/*
 * Carries one rating from the first choice to the store's answers. The select methods fill
 * m_rating, submit sends it through m_request, and showSummary then switches the screen and loads
 * the counts through m_resultsRequest. Choices are refused while a save runs or once the summary
 * shows, so the rating on screen stays the one that was sent.
 */
#include "shiftratingsviewmodel.h"
#include "shiftratingsserver.h"

#include "foundation/localized.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QCoro/QCoroTask>

namespace kv {

// m_services must stay declared before m_request, whose initializer reads the alerts from it;
// members are initialized in declaration order.
ShiftRatingsViewModel::ShiftRatingsViewModel(ShiftRatingsPresentation presentation, Services services, QObject *parent)
    : QObject(parent)
    , m_presentation(std::move(presentation))
    , m_services(std::move(services))
    , m_request(this, m_services.alerts)
    , m_resultsRequest(this)
{
    // Only the pending-shift part of the rating is assigned, which leaves the answer fields at
    // their defaults.
    static_cast<older::ShiftRatingPending &>(m_rating) = m_presentation.shiftRatingPending;
    m_dateLine
        = ShiftRatingRules::dateLine(m_presentation.shiftRatingPending, m_services.timeZone, m_services.showEndTime);
    Q_ASSERT(m_services.server);
    // Busy goes off before the answer is handled, so the indicator is gone before the answers show.
    m_activity.setSpinner(m_services.spinner);
    // Only m_request drives the indicator, so loading the store's answers shows no busy sign.
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
}

// A sheet closed while the rating is sent leaves no indicator behind: the hold takes it off.
ShiftRatingsViewModel::~ShiftRatingsViewModel() = default;

QString ShiftRatingsViewModel::emoteImageName() const
{
    // The rating is -1 before a choice; the clamp keeps that out of the image name.
    return ShiftRatingRules::emoteImageName(m_rating.notWorked, useThumbs(), std::max(rating(), 0));
}

QString ShiftRatingsViewModel::thanks() const
{
    return m_rating.notWorked ? localized("Thanks!\n") : QString();
}

QString ShiftRatingsViewModel::comment() const
{
    if (m_rating.notWorked)
        return localized("Since you didn't work the shift, you don't need to rate it.");
    return localized(ShiftRatingRules::commentKey(false, useThumbs(), std::max(rating(), 0)).toUtf8().constData());
}

int ShiftRatingsViewModel::graphHeight() const
{
    return ShiftRatingRules::graphHeight(m_rating.notWorked, useThumbs());
}

QList<qreal> ShiftRatingsViewModel::barRatios() const
{
    const auto ratios = ShiftRatingRules::barRatios(m_results);
    return QList<qreal>(ratios.begin(), ratios.end());
}

void ShiftRatingsViewModel::selectRating(int value)
{
    if (value < 0 || value > 4 || m_showingSummary || m_request.isBusy())
        return;
    m_rating.rating = value;
    Q_EMIT ratingChanged();
}

void ShiftRatingsViewModel::selectFactor(const QString &factor)
{
    // A factor needs a value first. Choosing another value later keeps the factor.
    if (!hasRated() || m_showingSummary || m_request.isBusy())
        return;
    m_rating.reason = factor;
    Q_EMIT ratingChanged();
}

void ShiftRatingsViewModel::markNotWorked()
{
    // Open only until a value is chosen, so a rating never carries both a value and the not-worked
    // mark.
    if (hasRated() || m_showingSummary || m_request.isBusy())
        return;
    m_rating.notWorked = true;
    m_rating.reason = QStringLiteral("Not Worked");
    submit();
}

void ShiftRatingsViewModel::submit()
{
    // A shift not worked has no value and fails canSubmit, so its flag is accepted instead.
    if (m_showingSummary || !(canSubmit() || m_rating.notWorked))
        return;
    // When the presentation asks for no sending, the summary follows at once.
    if (!m_presentation.submit) {
        showSummary();
        return;
    }
    // The request works on this copy and its own share of the server, not on the model's fields.
    const older::ShiftRating rating = m_rating;
    // A failed save is shown and the rating stays, so the user may send it again or close.
    m_request.run([server = m_services.server, rating] { return server->save(rating); }, [this] { showSummary(); },
        [this](const std::exception_ptr &) {
            // Taking the mark back reopens both choices: rating the shift, or marking it not
            // worked again.
            if (m_rating.notWorked) {
                m_rating.notWorked = false;
                m_rating.reason.reset();
                Q_EMIT ratingChanged();
            }
        });
}

void ShiftRatingsViewModel::showSummary()
{
    m_showingSummary = true;
    Q_EMIT summaryChanged();
    // Without a shift start or a known store the summary stays up with no results.
    if (!m_rating.shiftStart || !m_services.knowsStore)
        return;
    const auto [start, end] = ShiftRatingRules::resultsWindow(*m_rating.shiftStart, m_services.timeZone);
    m_resultsRequest.run([server = m_services.server, start, end] { return server->loadResults(start, end); },
        [this](std::optional<QByteArray> answer) {
            m_results = answer ? ShiftRatingRules::parseResults(*answer) : ShiftRatingResults();
            // The sentence is derived before the signal, since its readers fetch both bars and
            // sentence.
            m_sentence = ShiftRatingRules::sentence(m_results);
            Q_EMIT resultsChanged();
        });
}

void ShiftRatingsViewModel::close()
{
    if (m_closed)
        return;
    // Set before the callback, so a close made from within it does not report completion twice.
    m_closed = true;
    if (m_presentation.completion)
        m_presentation.completion(true);
}

} // namespace kv
