/*
 * Walks the user through a list of warning pages and gathers one reason for the change on the way.
 * The constructor splits the reason codes into two lists that stay fixed afterwards, so a choice
 * is just a list flag and an index. The choose methods and setComment store input and signal it,
 * while doneEnabled, costWarning and reason work out their answers afresh from that input and the
 * current page. done steps forward and finally hands over the reason; cancel ends the run without
 * one.
 */
#include "warningswizard.h"

#include "notetext.h"

#include "foundation/localized.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

WarningsWizard::WarningsWizard(
    std::vector<WarningPage> pages, std::vector<ShiftEditReasonCodePtr> reasonCodes, QObject *parent)
    : QObject(parent), m_pages(std::move(pages))
{
    // At least one page is a precondition: page() indexes the list without a check.
    Q_ASSERT(!m_pages.empty());
    for (const ShiftEditReasonCodePtr &code : reasonCodes) {
        // Null codes are dropped here, so the other methods can dereference list entries freely.
        if (!code)
            continue;
        (code->reasonType == EditReasonType::involuntary ? m_involuntary : m_voluntary).push_back(code);
    }
}

WarningsWizard::~WarningsWizard() = default;

const std::vector<ShiftEditReasonCodePtr> &WarningsWizard::codesOf(bool involuntary) const
{
    return involuntary ? m_involuntary : m_voluntary;
}

QStringList WarningsWizard::voluntaryCodes() const
{
    QStringList out;
    for (const auto &code : m_voluntary)
        out.append(code->reasonCode);
    return out;
}

QStringList WarningsWizard::involuntaryCodes() const
{
    QStringList out;
    for (const auto &code : m_involuntary)
        out.append(code->reasonCode);
    return out;
}

bool WarningsWizard::commentValid() const
{
    const int length = graphemeCount(m_comment);
    return length >= 1 && length <= commentLimit;
}

QString WarningsWizard::commentError() const
{
    return asksReason() && m_comment.isEmpty() ? localized("Field required!") : QString();
}

std::optional<ShiftEditReasonDTO> WarningsWizard::reason() const
{
    if (!asksReason() || m_comment.isEmpty())
        return std::nullopt;
    if (!usesCodes())
        return ShiftEditReasonDTO{m_comment, m_kind, std::nullopt};
    // The list and index are read together, since index 0 exists in both lists. The range test
    // also covers -1, the state before a code is chosen.
    const auto &codes = codesOf(m_codeInvoluntary);
    if (m_code < 0 || std::size_t(m_code) >= codes.size())
        return std::nullopt;
    // The code's own kind, whichever list showed it.
    const ShiftEditReasonCode &code = *codes[std::size_t(m_code)];
    return ShiftEditReasonDTO{m_comment, code.reasonType, code.reasonCode};
}

bool WarningsWizard::doneEnabled() const
{
    if (!asksReason())
        return true;
    // Testing for -1 is enough, as chooseCode stores only indexes that lie inside their list.
    if (usesCodes() && m_code < 0)
        return false;
    return commentValid();
}

QString WarningsWizard::costWarning() const
{
    if (!asksReason())
        return {};
    // On a page with codes the chosen code decides, and the kind picked through chooseKind is
    // ignored.
    bool chosenInvoluntary = m_kind == EditReasonType::involuntary;
    if (usesCodes()) {
        const auto &codes = codesOf(m_codeInvoluntary);
        chosenInvoluntary = m_code >= 0 && std::size_t(m_code) < codes.size()
            && codes[std::size_t(m_code)]->reasonType == EditReasonType::involuntary;
    }
    const auto amount = page().predictabilityPayAmount;
    if (!chosenInvoluntary || !amount || *amount <= 0)
        return {};
    QString text = localized("This has the potential to incur a pay exception cost of %@ due to Predicability pay. "
                             "Please provide a reason for change.");
    // Rounding matters: 0.29 * 100 can land just below 29, and plain truncation would then show 28
    // cents.
    text.replace(u"%@"_s, savewarnings::centsText(std::llround(*amount * 100)));
    return text;
}

void WarningsWizard::chooseKind(bool involuntary)
{
    const EditReasonType kind = involuntary ? EditReasonType::involuntary : EditReasonType::voluntary;
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT reasonChanged();
}

void WarningsWizard::chooseCode(bool involuntary, int index)
{
    if (index < 0 || std::size_t(index) >= codesOf(involuntary).size())
        return;
    m_code = index;
    m_codeInvoluntary = involuntary;
    Q_EMIT reasonChanged();
}

bool WarningsWizard::setComment(const QString &comment)
{
    if (comment == m_comment)
        return true;
    // An overlong comment leaves the stored one untouched and emits nothing.
    if (graphemeCount(comment) > commentLimit)
        return false;
    m_comment = comment;
    Q_EMIT reasonChanged();
    return true;
}

void WarningsWizard::done()
{
    if (m_finished || !doneEnabled())
        return;
    // With three pages, index 0 and 1 advance and index 2 falls through to completion. Comment,
    // kind and code carry over to the next page.
    if (std::size_t(m_index) + 1 < m_pages.size()) {
        ++m_index;
        Q_EMIT pageChanged();
        // costWarning, doneEnabled and commentError depend on the page too, but their properties
        // notify only through this signal.
        Q_EMIT reasonChanged();
        return;
    }
    // Set before emitting, so a slot that calls done or cancel again returns at once.
    m_finished = true;
    Q_EMIT completed(reason());
}

void WarningsWizard::cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT cancelled();
}

} // namespace kv
