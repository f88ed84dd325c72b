#pragma once

#include <QUrl>

class QObject;

namespace kv {

/** The navigation every settings screen asks for; the screens never build each other. */
class SettingsCoordinatorProtocol {
public:
    virtual ~SettingsCoordinatorProtocol();

    virtual void showSupportView() = 0;
    virtual void showTermsOfServiceView() = 0;
    virtual void showProfileView() = 0;
    virtual void showPreferencesView() = 0;
    virtual void showLoginDetailsView() = 0;
    /** On a tablet inside the Preferences column; on a phone as the next screen. */
    virtual void showCalendarSync(bool isPad) = 0;
    virtual void showNotifications(bool isPad) = 0;
    virtual void showHomeScreen(bool isPad) = 0;
    /** Always as the detail. */
    virtual void showShiftView() = 0;
    /** Back to the login screen, ending the session as the user signed in. */
    virtual void performLogout() = 0;
    /** One screen back from the top of the stack a screen was pushed onto; nothing at a stack's root. */
    virtual void goBack() = 0;
    /**
     * A screen of another module (the editors of the profile and login details): modal over the whole module,
     * or pushed inside the modal while one shows (the security-question chooser); goBack() at the modal's root
     * dismisses it. Its page receives `viewModel`, `coordinator` and `showsBack`; the model goes with the screen.
     */
    virtual void pushScreen(const QUrl &page, QObject *model) = 0;
};

} // namespace kv
