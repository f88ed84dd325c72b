/*
 * Translates the fixed English terms of the store logs through a map from each term to its
 * localized text. The shared set is built once from the term list, and translateValue() looks
 * values up in whichever set the caller passes.
 */
#include "models/storelogsmodel.h"

#include "foundation/localized.h"

namespace kv::older {

const std::vector<const char *> &KVQTLStoreLogsModel::translatableTerms()
{
    // "N/A" is listed twice, as the table has it; the map keeps one entry.
    static const std::vector<const char *> terms{"Prise", "Needs Improvement", "Info", "Incident", "None", "N/A",
        "Appearance", "Poor Conduct", "Punctuality", "Complaints", "Attitude", "No Call/No Show", "Performance",
        "Good Conduct", "High Performance", "Compliment", "Leadership", "Team Work", "Personal Day", "Sick Day",
        "Burn/Irritation", "Laceration", "Personal Medical", "Repetitive Motion", "Slip/Trip/Fall",
        "Strain/OverExertion", "Struck By/Against", "Unknown", "Other", "None Taken", "N/A", "Pay Raise",
        "Recommendation", "Promotion", "Recognition", "A and A", "Verbal Warning", "Written Warning", "Written Up",
        "Suspended", "Terminated", "Sent Home", "Follow Up", "Called", "Test Score", "General", "Reported Claim",
        "Refused Medical", "Returned to Shift"};
    return terms;
}

StoreLogsTranslationSet KVQTLStoreLogsModel::buildLocalizationDataSource()
{
    QHash<QString, QString> map;
    for (const char *term : translatableTerms())
        map.insert(QString::fromUtf8(term), localized(term));
    // The set is a list holding this single map, the one translateValue() reads.
    return {map};
}

const StoreLogsTranslationSet &KVQTLStoreLogsModel::localizationDataSource()
{
    // The texts are fixed at the first call; a later change of language does not reach this set,
    // while buildLocalizationDataSource() reads the texts anew.
    static const StoreLogsTranslationSet set = buildLocalizationDataSource();
    return set;
}

std::optional<QString> KVQTLStoreLogsModel::translateValue(
    const std::optional<QString> &value, const StoreLogsTranslationSet &dataSource, bool ifNeeded)
{
    // The check for an empty set must come before front(), which needs an element.
    if (!value || !ifNeeded || dataSource.empty())
        return value;
    // The match is exact, including case: "Info" is found, "info" is returned as it is.
    const auto it = dataSource.front().constFind(*value);
    return it == dataSource.front().cend() ? value : std::optional<QString>(*it);
}

} // namespace kv::older
