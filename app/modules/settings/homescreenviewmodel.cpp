/*
 * Backs two settings screens that each offer one choice from a list: the landing page and the
 * shift layout. On both, setupData() reads the stored value, mark() rebuilds the rows with that
 * value marked, and select() marks, stores and then tells the settings store, if there is one, to
 * reload. They differ in validation: a landing page is taken as given, while a shift layout must
 * be one of three fixed keys.
 */
#include "homescreenviewmodel.h"

#include "settingsconstants.h"
#include "settingsinfomanager.h"
#include "settingsstore.h"

#include "mobilecore/util/userdefaults.h"

#include <array>

namespace kv {

HomeScreenViewModel::HomeScreenViewModel(
    std::shared_ptr<SettingsInfoManagerProtocol> manager, SettingsStoreProtocol *store, QObject *parent)
    : ViewController(parent), m_manager(std::move(manager)), m_store(store), m_rows(this)
{
}

HomeScreenViewModel::~HomeScreenViewModel() = default;

QAbstractItemModel *HomeScreenViewModel::rows()
{
    return &m_rows;
}

void HomeScreenViewModel::mark(const QString &current)
{
    QList<SettingsChoiceRow> rows;
    // The title serves as both key and text, so select() can store it directly. If `current`
    // matches no menu item, no row is marked.
    for (const QString &title : m_manager->appMenuItems())
        rows.append({title, title, title == current});
    m_rows.setItems(std::move(rows));
}

void HomeScreenViewModel::setupData()
{
    const QString stored = UserDefaults::getLandingPage();
    // With nothing stored, the default is only marked; it is not written until the user selects a
    // page.
    mark(stored.isEmpty() ? SettingsTextConstants::mySchedule() : stored);
}

void HomeScreenViewModel::select(const QString &title)
{
    mark(title);
    UserDefaults::setLandingPage(title);
    if (m_store)
        m_store->send(SettingsAction::reloadData);
}

namespace {

constexpr std::array settingsShiftViewKeys{
    SettingsShiftViewModel::jobLocation, SettingsShiftViewModel::scheduleJob, SettingsShiftViewModel::scheduleLocation};

} // namespace

SettingsShiftViewModel::SettingsShiftViewModel(std::shared_ptr<SettingsInfoManagerProtocol> manager,
    PurgeRoster purgeRoster, SettingsStoreProtocol *store, QObject *parent)
    : ViewController(parent)
    , m_manager(std::move(manager))
    , m_purgeRoster(std::move(purgeRoster))
    , m_store(store)
    , m_rows(this)
{
}

SettingsShiftViewModel::~SettingsShiftViewModel() = default;

QAbstractItemModel *SettingsShiftViewModel::rows()
{
    return &m_rows;
}

QString SettingsShiftViewModel::shiftViewChoice(const std::optional<QString> &stored)
{
    for (const char16_t *key : settingsShiftViewKeys)
        if (stored && *stored == QString::fromUtf16(key))
            return *stored;
    return QString::fromUtf16(jobLocation);
}

void SettingsShiftViewModel::mark(const QString &key)
{
    QList<SettingsChoiceRow> rows;
    for (const char16_t *raw : settingsShiftViewKeys) {
        const QString choice = QString::fromUtf16(raw);
        rows.append({choice, settingsLocalizedKey(choice), choice == key});
    }
    m_rows.setItems(std::move(rows));
}

void SettingsShiftViewModel::setupData()
{
    // An unknown stored value shows as the first layout and stays stored until the user picks one.
    mark(shiftViewChoice(m_manager->selectedShiftView()));
}

void SettingsShiftViewModel::select(const QString &key)
{
    // shiftViewChoice() turns an unknown key into jobLocation, so the result differs from the key
    // and nothing is marked or stored.
    if (shiftViewChoice(key) != key)
        return;
    mark(key);
    // Stored before the purge and the reload, so if either reads the layout back it finds the new
    // one.
    m_manager->setSelectedShiftView(key);
    if (m_purgeRoster)
        m_purgeRoster();
    if (m_store)
        m_store->send(SettingsAction::reloadData);
}

} // namespace kv
